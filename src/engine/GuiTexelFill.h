// Solid shapes drawn from a white texel of the texture drawn last.
//
// On GL renderers every change of texture, shader or blending between two draw calls makes
// llvmpipe store its whole fragment state anew (about 64 KB and 30 µs each), and a frame that
// alternates text and fills pays that for every alternation. Text textures and glyph pages
// therefore carry one opaque white texel; a fill that follows them is drawn as a copy of that
// texel, tinted with the draw colour, so text and fills share one state. The pixels are those of
// the plain fill: white times the colour is the colour, and the blending is the same.
//
// Everywhere else (the software renderer, a texture without the texel, a mode other than blending)
// the plain SDL call draws.
#pragma once

#include <SDL.h>

// True when r is a renderer on which state changes cost more than the pixels: GL and GLES.
bool GuiTexelFillsPay(SDL_Renderer* r);

// t was just drawn on r and holds an opaque white texel at (x, y), sampled nearest.
void GuiNoteTexelTexture(SDL_Renderer* r, SDL_Texture* t, int x, int y);
// t is about to be destroyed, or every texture of r is.
void GuiForgetTexelTexture(SDL_Texture* t);
void GuiForgetTexelRenderer(SDL_Renderer* r);

// Fills rect in r's draw colour under its draw blend mode from the noted texel; false when that
// cannot give the plain fill's pixels (the caller then fills itself). An opaque colour under no
// blending counts as blending: it covers what is below all the same.
bool GuiFillFromTexel(SDL_Renderer* r, const SDL_Rect& rect);

// Drawing paused on r: an empty viewport, under which SDL drops copies but still hands fills,
// lines and points to the driver, to be clipped away after all the work of drawing them. The
// shape helpers drop them first while the pause lasts.
void GuiSetDrawingPaused(SDL_Renderer* r, bool paused);
bool GuiDrawingPaused(const SDL_Renderer* r);

// n, or n + 1 where n is a power of two: the side a texture of ours gets for n pixels. llvmpipe
// compiles its fragment shaders separately for textures whose sides are powers of two, so a
// frame mixing both kinds compiles each shader twice; the pixel more is never drawn.
constexpr int GuiAvoidPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0 ? n + 1 : n; }

// The pixel format of the textures we make for r. On GL ABGR8888, the order llvmpipe keeps
// textures in: it takes those uploads as they are and converts ARGB8888 ones pixel by pixel
// (about 18 instructions each). Elsewhere ARGB8888, the order SDL's software blits copy fastest.
Uint32 GuiTextureFormat(SDL_Renderer* r);

// Copies w x h pixels between ARGB8888 and ABGR8888 (the same swap of red and blue either way);
// rows `fromPitch` and `toPitch` bytes apart.
void GuiSwapRedAndBlue(const void* from, int fromPitch, void* to, int toPitch, int w, int h);

// A texture of a picture (images, baked documents) in GuiTextureFormat(r), so that llvmpipe
// draws pictures and texts with the same shaders; the pixels are the picture's. Null when the
// renderer fails, as with SDL_CreateTextureFromSurface.
SDL_Texture* GuiCreatePictureTexture(SDL_Renderer* r, SDL_Surface* picture);
