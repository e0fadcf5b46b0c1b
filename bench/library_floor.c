// The least a program built on the toolkit's libraries does before its first frame: a GL window of
// the gallery's size, then either one text through SDL2_ttf, one PNG through SDL2_image and one
// cairo drawing with a font ("all FONT PNG"), or only one texture of its own while SDL2_ttf,
// SDL2_image and cairo are linked but never called ("linked"). first-frame.sh launches it beside
// the demo and the peer: what it needs is what no program using these libraries can go below.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <string.h>

static void copy(SDL_Renderer* r, SDL_Surface* s, int x, int y) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    const SDL_Rect d = {x, y, s->w, s->h};
    SDL_RenderCopy(r, t, NULL, &d);
}

int main(int argc, char** argv) {
    const int all = argc > 3 && strcmp(argv[1], "all") == 0;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("floor", 0, 0, 1900, 960, SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 240, 240, 240, 255);
    SDL_RenderClear(r);
    if (all) {
        TTF_Init();
        TTF_Font* font = TTF_OpenFont(argv[2], 14);
        const SDL_Color ink = {0, 0, 0, 255};
        if (font) copy(r, TTF_RenderUTF8_Blended(font, "Hello, world", ink), 10, 10);
        IMG_Init(IMG_INIT_PNG);
        SDL_Surface* png = IMG_Load(argv[3]);
        if (png) copy(r, png, 10, 40);
        cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
        cairo_t* cr = cairo_create(cs);
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
        cairo_arc(cr, 100, 50, 40, 0, 6.28);
        cairo_fill(cr);
        cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_move_to(cr, 10, 90);
        cairo_show_text(cr, "cairo");
        cairo_surface_flush(cs);
        SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(cs), 200, 100, 32,
                                                                cairo_image_surface_get_stride(cs),
                                                                SDL_PIXELFORMAT_ARGB8888);
        copy(r, drawn, 300, 10);
    } else {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, NULL, 0x80ff8040);
        copy(r, s, 10, 40);
        // Referenced so that the linker keeps the three libraries.
        if (argc > 99) TTF_Init(), IMG_Init(0), cairo_version();
    }
    SDL_RenderPresent(r);
    SDL_Delay(50);
    return 0;
}
