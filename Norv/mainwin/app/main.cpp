// The workbench program.
#include "mainwin/startup.h"

int main(int argc, char** argv) { return mainwin::Main(argc, argv); }
