// A zero-filled byte buffer whose pages cost memory only once they are written: the window-sized
// cairo surface of every window is kept for the application's own use and is often never drawn
// on, so zeroing it by hand would make a few megabytes resident per window for nothing.
#pragma once

#include <cstddef>

class GuiPixelBuffer {
public:
    GuiPixelBuffer() = default;
    ~GuiPixelBuffer();
    GuiPixelBuffer(const GuiPixelBuffer&) = delete;
    GuiPixelBuffer& operator=(const GuiPixelBuffer&) = delete;

    // n zero bytes in place of the old contents; false (and empty) when memory runs out.
    bool assignZeros(size_t n);
    void release();

    unsigned char* data() { return mData; }
    const unsigned char* data() const { return mData; }
    size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    unsigned char& operator[](size_t i) { return mData[i]; }
    unsigned char operator[](size_t i) const { return mData[i]; }

private:
    unsigned char* mData = nullptr;
    size_t mSize = 0;
};
