// Files dragged onto the main window from outside: a picture opens in a new picture window, a
// workspace file opens as the workspace. One file at a time: a drag of several is refused, as its
// drop would open none of them.
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkForm.h"
#include "docs/picture_window.h"
#include "mainwin/main_window.h"
#include "mainwin/services.h"
#include "platform/paths.h"

namespace mainwin {

namespace {

// The files of a file list, in the order dragged; empty when the data carry none, or carry an
// entry that is no local file.
std::vector<std::string> fileList(const QMimeData& data) {
  std::vector<std::string> files;
  if (!data.hasUrls()) return files;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) return {};
    files.push_back(url.toLocalFile().toStdString());
  }
  return files;
}

}  // namespace

bool MainWindow::MDIForm_OLEDragOver(const QMimeData& data) {
  bool accept = false;
  trap("MDIForm_OLEDragOver", [&] {
    const std::vector<std::string> files = fileList(data);
    if (files.size() != 1) return;
    const std::string ext = zkFile().GetExtension(files.front());
    accept = plat::iequals(ext, "bmp") || plat::iequals(ext, "zkp");
  });
  plat::pumpOneMessage();
  return accept;
}

void MainWindow::MDIForm_OLEDragDrop(const QMimeData& data) {
  trap("MDIForm_OLEDragDrop", [&] {
    const std::vector<std::string> files = fileList(data);
    if (files.size() != 1) return;
    const std::string& path = files.front();
    const zkFile file;
    const std::string ext = file.GetExtension(path);
    if (plat::iequals(ext, "bmp")) {
      std::vector<std::string> captions;
      for (docs::DocWindow* w : DocWindows()) captions.push_back(w->Caption());
      if (docs::frmDocPic* window = NewPictureWindow(path)) {
        window->SetCaption(zkForm().zkCaption(captions, file.GetFile(path)));
        window->parentWidget()->show();
      }
    } else if (plat::iequals(ext, "zkp")) {
      OpenWorkspace(path);
    }
  });
  plat::pumpOneMessage();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (MDIForm_OLEDragOver(*event->mimeData())) event->acceptProposedAction();
  else event->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (MDIForm_OLEDragOver(*event->mimeData())) event->acceptProposedAction();
  else event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event) {
  MDIForm_OLEDragDrop(*event->mimeData());
  event->acceptProposedAction();
}

}  // namespace mainwin
