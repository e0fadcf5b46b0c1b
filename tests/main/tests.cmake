# The steady-frame test counts the program's own calls that rasterise text or create textures by
# wrapping them at link time.
if(TARGET main_SteadyFrameTest)
    target_link_options(main_SteadyFrameTest PRIVATE
        -Wl,--wrap=TTF_RenderUTF8_Blended -Wl,--wrap=FT_Load_Glyph
        -Wl,--wrap=SDL_CreateTexture -Wl,--wrap=SDL_CreateTextureFromSurface)
endif()
