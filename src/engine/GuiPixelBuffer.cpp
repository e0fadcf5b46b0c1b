#include "GuiPixelBuffer.h"

#include <cstdlib>

GuiPixelBuffer::~GuiPixelBuffer() { release(); }

bool GuiPixelBuffer::assignZeros(size_t n) {
    release();
    if (n == 0) return true;
    // calloc takes large blocks straight from the system as untouched zero pages.
    mData = static_cast<unsigned char*>(std::calloc(n, 1));
    if (!mData) return false;
    mSize = n;
    return true;
}

void GuiPixelBuffer::release() {
    std::free(mData);
    mData = nullptr;
    mSize = 0;
}
