// Compares what a window shows with a reference picture: the verdict of `expect_image`, and
// the pictures that explain a mismatch (<name>.out.png, what was shown; <name>.diff.png, the
// differing pixels in red over a faded copy).
#pragma once

#include <SDL.h>

#include <string>

struct GuiImageVerdict {
    bool ok = false;
    std::string message;                     // the line for the log: why it failed, or what was written
    long long differing = 0;                 // pixels whose largest channel difference exceeds the tolerance
    int largest = 0;                         // the largest channel difference found
};

struct GuiImageCheck {
    std::string reference;                   // the PNG file to compare with
    int tolerance = 0;                       // largest per-channel difference a pixel may have (0-255)
    std::string outDir;                      // where the out and diff pictures go
    std::string name;                        // their names' stem
    bool update = false;                     // a missing reference is written instead of failing

    // shown: the pixels as the window shows them, any 32-bit format.
    GuiImageVerdict compare(SDL_Surface* shown) const;
};

// The picture of differences: red where the two differ by more than tolerance, elsewhere the
// shown pixel faded towards white. Both surfaces ARGB8888 of one size; the caller frees it.
SDL_Surface* GuiImageDiffPicture(SDL_Surface* shown, SDL_Surface* reference, int tolerance);
