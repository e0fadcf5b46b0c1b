# Only X11 windows have a native id to hand out: run that case once more on a virtual X server.
corvane_add_x11_test(screenplay_DemoRunnerTest --gtest_filter=*X11*)
