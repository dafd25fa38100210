// A tiny loadable module for the dynamic-library tests: one exported C function.
extern "C" __attribute__((visibility("default"))) int platTestAnswer(int x) { return x * 2 + 1; }
