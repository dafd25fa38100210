#pragma once
// The run time's exception family as libraries see it: thrown as heap pointers, asked for their
// message, and deleted with Delete(). The kernel library catches CException* from processors.
#include <string>

#include "platform/api.h"

class PLATFORM_API CException {
 public:
  CException();
  explicit CException(std::string message);
  virtual ~CException();
  CException(const CException&) = delete;
  CException& operator=(const CException&) = delete;

  // Copies the message into buf (at most max - 1 bytes and a NUL). Returns false when there is
  // no message; buf then holds the empty text. helpContext, when given, receives 0.
  virtual bool GetErrorMessage(char* buf, unsigned max, unsigned* helpContext = nullptr) const;
  // Frees a heap-allocated exception.
  void Delete();

 protected:
  std::string message_;
};

class PLATFORM_API CMemoryException : public CException {
 public:
  CMemoryException();
};

class PLATFORM_API CFileException : public CException {
 public:
  enum Cause { none = 0, generic = 1, fileNotFound = 2, badPath = 3, accessDenied = 5, endOfFile = 14 };
  CFileException(Cause cause, std::string fileName);
  Cause m_cause;
  std::string m_strFileName;
};
