/*
 * Gives up caret ownership; a late call from a former owner changes nothing.
 */
#include "GuiCaretManager.h"

void GuiCaretManager::deactivate(IEditable* e) {
    if (!e || e == m_owner) m_owner = nullptr;
}
