# The third-party libraries, under the same target names on every platform.

find_package(GTest REQUIRED CONFIG)
