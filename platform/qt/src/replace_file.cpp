#include "platform/qt/replace_file.h"

#include <cerrno>

#include "platform/replace_file.h"

namespace plat::qt {

namespace {

// Every byte a writer hands over goes straight to the temporary file, so that a full disk is
// seen with its cause at the write that meets it.
class ReplacementDevice : public QIODevice {
 public:
  explicit ReplacementDevice(plat::FileReplacement& file) : file_(file) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return file_.write(data, static_cast<size_t>(size)) ? size : -1;
  }

 private:
  plat::FileReplacement& file_;
};

}  // namespace

int replaceFile(const std::string& path, const std::function<bool(QIODevice&)>& write) {
  plat::FileReplacement file(path);
  if (file.error() != 0) return file.error();
  {
    ReplacementDevice device(file);
    if (!write(device)) file.fail(EIO);
  }
  file.commit();
  return file.error();
}

}  // namespace plat::qt
