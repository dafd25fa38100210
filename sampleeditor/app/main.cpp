// The sample-set editor program.
#include "sampleeditor/app/mStichMain.h"

int main(int argc, char** argv) { return stich::app::Main(argc, argv); }
