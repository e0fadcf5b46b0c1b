// Draws the project's own pictures with cairo:
//   corvane_pictures orvik  FILE.png   the 64 x 64 picture the demo shows (orvik_small.png)
//   corvane_pictures button FILE.png   the 48 x 48 built-in picture of image buttons
//   corvane_pictures button-source FILE.cpp   the same picture as the byte array of default_button.cpp
//
// The built-in picture is padded with a text chunk to a fixed byte size, so that its size does
// not drift with the PNG encoder's version.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t BUTTON_PNG_SIZE = 8594;
constexpr double PI = 3.14159265358979323846;

using Bytes = std::vector<unsigned char>;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

uint32_t crc32(const unsigned char* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

void put32(Bytes& b, uint32_t v) {
    b.push_back((unsigned char)(v >> 24));
    b.push_back((unsigned char)(v >> 16));
    b.push_back((unsigned char)(v >> 8));
    b.push_back((unsigned char)(v));
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// A blue rounded tile with a gold star; transparent around the tile.
void drawButton(cairo_t* cr) {
    roundedRect(cr, 2, 2, 44, 44, 9);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 2, 0, 46);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.40, 0.62, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.10, 0.28, 0.64);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 0.05, 0.14, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // Gloss on the upper half.
    cairo_save(cr);
    cairo_translate(cr, 24, 14);
    cairo_scale(cr, 18, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);

    for (int i = 0; i < 10; ++i) {
        const double a = -PI / 2 + i * PI / 5;
        const double r = i % 2 == 0 ? 15.0 : 6.5;
        const double x = 24 + r * std::cos(a), y = 26 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.82, 0.20);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.55, 0.36, 0.0);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A raven on a green hill under a sky with a sun; opaque.
void drawOrvik(cairo_t* cr) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 64);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.70, 0.95);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.93, 1.00);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    cairo_arc(cr, 52, 12, 7, 0, 2 * PI);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.25);
    cairo_fill(cr);

    cairo_move_to(cr, 0, 50);
    cairo_curve_to(cr, 20, 40, 44, 40, 64, 50);
    cairo_line_to(cr, 64, 64);
    cairo_line_to(cr, 0, 64);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.25, 0.62, 0.25);
    cairo_fill(cr);

    cairo_set_source_rgb(cr, 0.10, 0.10, 0.14);
    // Tail, body, head.
    cairo_move_to(cr, 14, 34);
    cairo_line_to(cr, 4, 40);
    cairo_line_to(cr, 16, 40);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 26, 34);
    cairo_scale(cr, 13, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_arc(cr, 39, 25, 6, 0, 2 * PI);
    cairo_fill(cr);
    // Legs.
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 24, 41);
    cairo_line_to(cr, 23, 46);
    cairo_move_to(cr, 29, 41);
    cairo_line_to(cr, 30, 46);
    cairo_set_source_rgb(cr, 0.30, 0.25, 0.20);
    cairo_stroke(cr);
    // Beak and eye.
    cairo_move_to(cr, 44, 23);
    cairo_line_to(cr, 52, 26);
    cairo_line_to(cr, 44, 28);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.60, 0.10);
    cairo_fill(cr);
    cairo_arc(cr, 40.5, 23.5, 1.6, 0, 2 * PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // Wing.
    cairo_move_to(cr, 18, 32);
    cairo_curve_to(cr, 24, 26, 32, 28, 34, 34);
    cairo_curve_to(cr, 28, 36, 22, 36, 18, 32);
    cairo_set_source_rgb(cr, 0.22, 0.22, 0.30);
    cairo_fill(cr);
}

bool renderPng(int w, int h, void (*draw)(cairo_t*), Bytes& out) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const bool ok = cairo_surface_write_to_png_stream(s, appendBytes, &out) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// Inserts a tEXt chunk before IEND that brings the file to exactly `size` bytes.
bool padTo(Bytes& png, size_t size) {
    const char keyword[] = "Comment";
    const std::string base = "corvane built-in image button picture";
    const size_t overhead = 12 + sizeof(keyword);           // length, type, CRC; keyword and its NUL
    if (png.size() < 12 + 8 || png.size() + overhead + base.size() > size) return false;
    const size_t iend = png.size() - 12;
    if (std::memcmp(&png[iend + 4], "IEND", 4) != 0) return false;

    std::string text = base;
    text.resize(size - png.size() - overhead, ' ');
    Bytes chunk;
    put32(chunk, uint32_t(sizeof(keyword) + text.size()));
    const size_t typeAt = chunk.size();
    chunk.insert(chunk.end(), {'t', 'E', 'X', 't'});
    chunk.insert(chunk.end(), keyword, keyword + sizeof(keyword));
    chunk.insert(chunk.end(), text.begin(), text.end());
    put32(chunk, crc32(&chunk[typeAt], chunk.size() - typeAt));
    png.insert(png.begin() + long(iend), chunk.begin(), chunk.end());
    return png.size() == size;
}

bool writeFile(const char* path, const std::string& data) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

std::string sourceFor(const Bytes& png) {
    std::string s =
        "// Generated by tools/corvane_pictures (target corvane_default_button); do not edit.\n"
        "#include \"default_button.h\"\n\n"
        "const unsigned char default_button_png[] = {\n";
    char buf[8];
    for (size_t i = 0; i < png.size(); ++i) {
        if (i % 12 == 0) s += "    ";
        std::snprintf(buf, sizeof(buf), "0x%02x,", png[i]);
        s += buf;
        s += (i % 12 == 11 || i + 1 == png.size()) ? "\n" : " ";
    }
    s += "};\n\nconst unsigned int default_button_png_size = sizeof(default_button_png);\n";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s orvik|button|button-source FILE\n", argv[0]);
        return 2;
    }
    const std::string what = argv[1];
    Bytes png;
    if (what == "orvik") {
        if (!renderPng(64, 64, drawOrvik, png)) return 1;
    } else if (what == "button" || what == "button-source") {
        if (!renderPng(48, 48, drawButton, png) || !padTo(png, BUTTON_PNG_SIZE)) {
            std::fprintf(stderr, "%s: cannot make the %zu-byte button picture\n", argv[0], BUTTON_PNG_SIZE);
            return 1;
        }
    } else {
        std::fprintf(stderr, "%s: unknown picture '%s'\n", argv[0], argv[1]);
        return 2;
    }
    const std::string data = what == "button-source" ? sourceFor(png) : std::string(png.begin(), png.end());
    if (!writeFile(argv[2], data)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
