#pragma once
// Runs a file or folder dialog made for one use and drops what drawing it left behind.
#include <QFileDialog>

namespace plat::qt {

// Shows `dialog` modally and answers its result (QDialog::Accepted or Rejected). Each such dialog
// makes its icons anew, and the pixmaps they were drawn at stay in Qt's pixmap cache after the
// dialog has gone (some 16 kB for each dialog shown, until the cache's limit of several megabytes
// is reached): they are dropped once it has closed, and what else the cache held is drawn again
// when it is next needed.
int runFileDialog(QFileDialog& dialog);

}  // namespace plat::qt
