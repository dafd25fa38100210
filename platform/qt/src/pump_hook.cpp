#include "platform/qt/pump_hook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

namespace plat::qt {

PumpHook qtPumpHook() {
  auto sincePump = std::make_shared<QElapsedTimer>();
  sincePump->start();
  return [sincePump](unsigned option) {
    if (option == PM_NOREMOVE) return hasPendingMessages() || sincePump->elapsed() >= 50;
    if (deliverPostedMessage(PM_REMOVE)) return true;
    QCoreApplication::processEvents();
    sincePump->restart();
    return false;
  };
}

}  // namespace plat::qt
