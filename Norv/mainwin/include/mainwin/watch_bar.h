#pragma once
// The scatter-view bar NWatchBar1 in the main window's third band: the feature-space view's bar
// (featureview/watch_bar.h), whose events the main window forwards to the current scatter view.
#include "featureview/watch_bar.h"

namespace mainwin {

using featureview::nWatchBar;

}  // namespace mainwin
