#include "CProcLibApp.h"

CProcLibApp::CProcLibApp() = default;
CProcLibApp::~CProcLibApp() = default;
