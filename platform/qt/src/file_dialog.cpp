#include "platform/qt/file_dialog.h"

#include <QPixmapCache>

namespace plat::qt {

int runFileDialog(QFileDialog& dialog) {
  const int answer = dialog.exec();
  QPixmapCache::clear();
  return answer;
}

}  // namespace plat::qt
