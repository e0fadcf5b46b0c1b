# The GL warm-up once more on a virtual X server, where it runs.
corvane_add_x11_test(engine_GraphicsWarmupTest)
