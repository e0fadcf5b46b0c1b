/*
 * Shows a fixed HTML document in a GuiHtmlBox and reports the links clicked in it.
 * buildHtmlSection puts the title at the column's current position, gives the box the rest of the
 * content area, hands it the text assembled by demoDocument and installs the link handler. A click
 * therefore ends in two logs and opens nothing.
 */
#include "DemoHtml.h"

#include "DemoEventLog.h"
#include "GuiEngine.h"
#include "GuiHtmlBox.h"
#include "GuiWindow.h"
#include "tamsel.h"

#include <string>

namespace {

// A 24 x 24 RGB PNG of our own (an orange disc with a white cross on a blue gradient).
const char* const kInlinePicture =
    "iVBORw0KGgoAAAANSUhEUgAAABgAAAAYCAIAAABvFaqvAAACuklEQVR42p3UsecrSxTA8ftHfP+6KaaYYostttgirhQpUqRI"
    "kSJFihQptthimLFmGZYQQgghhBBCWJZlGO6fcN/8XJ7rvvfufb8cpxnO+RRznPMFoREG0SBahEd0iD3igDgiTogz4oK4Im6I"
    "O+KBeCJeiB4xIEZEQETEty9IjTTIBtkiPbJD7pEH5BF5Qp6RF+QVeUPekQ/kE/lC9sgBOSIDMiITpDTKoBpUi/KoDrVHHVBH"
    "1Al1Rl1QV9QNdUc9UE/UC9WjBtSICqiISlCmyQxZQ9aSebKObE92IDuOX/n+U6Qn2YPsSfYi68kGspEskEWyBOWa3JA35C25"
    "J+/I96nnR/4C/UjyF3lPPpCP5IE8kieo0BSGoqFoKTxF93fDf0EfVtFTDBQjRaCIFAkqNaWhbChbSv9z9W+gD6scKEfKQBkp"
    "EzTRTAyThkn7S+nvoQ9rMjIJTCKTBE01U8O0Yfp5aDoyDUwj0wTNNDPDrPln3R+hD2sWmEVmCZpr5oZ58/2tYB6YR+YJWmgW"
    "hsW70CKwiCwStNQsDct3oWVgGVkmaKVZGVbvQqvAKrJK0FqzNqzf/ex1YB1ZJ2ij2Rg2DZvPj38zsglsIpsEbTVbw7Zh+3lo"
    "O7INbCPbBO00O8OuYdey+8yK7AZ2I7vALrJLUKWpDFVD1VJ5qv+3tFVPNVCNVIEqUiWo1tSGuqFuqT11R/2nM1K/qHvqgXqk"
    "DtSROkFaow26Qbdoj+7Qe/QB/W+HTT/QT/QL3aMH9IgO6IhOkNVYg22wLdZjO+wee8AesSfsGXvBXrE37B37wD6xL2yPHbAj"
    "NmAjNkFO4wyuwbU4j+twe9wBd8SdcGfcBXfF3XB33AP3xL1wPW7AjbiAi7gEeY03+Abf4j2+w+/xB/wRf8Kf8Rf8FX/D3/EP"
    "/BP/wvf4AT/iAz7iv/0FXLv6TiUiqDoAAAAASUVORK5CYII="
    ;

// No white space between block tags: it would become blocks of a single space.
std::string demoDocument() {
    // The outer std::string makes the + below a string concatenation; a literal and a pointer
    // could not be added. The picture has to follow "base64," directly, and the last piece closes
    // the src attribute and the tag.
    return std::string("<h1>Überschrift 1</h1><h2>Überschrift 2</h2><h3>Überschrift 3</h3>"
                       "<p>Etwas <b>fetter</b>, <i>kursiver</i>, <u>unterstrichener</u> und "
                       "<font color=\"#cc0000\">roter</font> Text mit einem "
                       "<a href=\"https://www.example.com/\">Link</a>.<br>"
                       "Text mit der Maus markieren, Strg+C kopiert ihn.</p>"
                       "<ul><li>Erster Punkt</li><li>Zweiter Punkt</li></ul>"
                       "<ol><li>Schritt eins</li><li>Schritt zwei</li></ol>"
                       "<table border=\"1\" cellpadding=\"6\"><tr><th>Spalte A</th><th>Spalte B</th></tr>"
                       "<tr><td>1</td><td>2</td></tr></table>"
                       "<p>Bild aus einer Datei:</p><img src=\"orvik_small.png\">"
                       "<p>Bild als Base64 im Text:</p><img src=\"data:image/png;base64,") +
           kInlinePicture + "\">";
}

}  // namespace

void buildHtmlSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "HTML-Anzeige (GuiHtmlBox)");
    SDL_Renderer* renderer = root->mAppWindow ? root->mAppWindow->renderer : nullptr;
    // Needs the col.y that demoSectionLabel has already moved below the title. With col.y at 53,
    // for example, the box gets 928 - 53 = 875 pixels of height.
    auto* html = demoPlace(root,
                           new GuiHtmlBox(root, -1, col.x, col.y, col.width, DEMO_CONTENT_BOTTOM - col.y, DEMO_WHITE,
                                          renderer),
                           "html", "HTML-Subset-Anzeige");
    html->setHtml(demoDocument());
    // Captures nothing, so the handler holds no pointer that could outlive the window.
    html->setLinkHandler([](const std::string& href) {
        tmInfo("GuiHtmlBox link clicked: %s", href.c_str());
        logEvent("Link: " + href);
    });
    // Leaves no room in the column: a section added after this one would start at 928, below the
    // content area.
    col.y = DEMO_CONTENT_BOTTOM;
}
