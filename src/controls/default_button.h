// The built-in picture of image buttons: a 48 x 48 RGBA PNG of our own, drawn by
// tools/corvane_pictures and kept here as bytes so that no file is needed at run time.
#pragma once

extern const unsigned char default_button_png[];
extern const unsigned int default_button_png_size;
