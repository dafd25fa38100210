#include "platform/cexception.h"

#include <cstring>
#include <utility>

CException::CException() = default;
CException::CException(std::string message) : message_(std::move(message)) {}
CException::~CException() = default;

bool CException::GetErrorMessage(char* buf, unsigned max, unsigned* helpContext) const {
  if (helpContext != nullptr) *helpContext = 0;
  if (buf == nullptr || max == 0) return !message_.empty();
  size_t n = std::min<size_t>(message_.size(), max - 1);
  std::memcpy(buf, message_.data(), n);
  buf[n] = 0;
  return !message_.empty();
}

void CException::Delete() { delete this; }

CMemoryException::CMemoryException() : CException("Nicht genügend Arbeitsspeicher.") {}

CFileException::CFileException(Cause cause, std::string fileName)
    : CException(), m_cause(cause), m_strFileName(std::move(fileName)) {
  switch (cause) {
    case fileNotFound:
      message_ = "Die Datei " + m_strFileName + " wurde nicht gefunden.";
      break;
    case accessDenied:
      message_ = "Der Zugriff auf " + m_strFileName + " wurde verweigert.";
      break;
    case endOfFile:
      message_ = "Das Dateiende von " + m_strFileName + " wurde unerwartet erreicht.";
      break;
    default:
      message_ = "Bei der Bearbeitung von " + m_strFileName + " ist ein Fehler aufgetreten.";
      break;
  }
}
