#include "platform/progid.h"

#include <map>
#include <mutex>

#include "platform/automation_error.h"

namespace plat {

CreatableObject::~CreatableObject() = default;

namespace {

std::string lowerAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

struct Table {
  std::mutex lock;
  std::map<std::string, ClassFactory> classes;
};

Table& table() {
  static Table t;
  return t;
}

[[noreturn]] void cannotCreate(std::string_view progId) {
  throw AutomationError(429, std::string(progId), "ActiveX-Komponente kann kein Objekt erstellen");
}

}  // namespace

void RegisterProgId(std::string_view progId, ClassFactory factory) {
  if (progId.empty() || !factory) return;
  Table& t = table();
  std::lock_guard guard(t.lock);
  t.classes[lowerAscii(progId)] = std::move(factory);
}

void UnregisterProgId(std::string_view progId) {
  Table& t = table();
  std::lock_guard guard(t.lock);
  t.classes.erase(lowerAscii(progId));
}

bool IsProgIdRegistered(std::string_view progId) {
  Table& t = table();
  std::lock_guard guard(t.lock);
  return t.classes.count(lowerAscii(progId)) != 0;
}

std::unique_ptr<CreatableObject> CreateObject(std::string_view progId) {
  ClassFactory factory;
  {
    Table& t = table();
    std::lock_guard guard(t.lock);
    const auto it = t.classes.find(lowerAscii(progId));
    if (it == t.classes.end()) cannotCreate(progId);
    factory = it->second;
  }
  // The factory runs unlocked: it may create further objects by ProgID.
  std::unique_ptr<CreatableObject> object = factory();
  if (!object) cannotCreate(progId);
  return object;
}

ProgIdRegistrar::ProgIdRegistrar(std::string_view progId, ClassFactory factory) : progId_(progId) {
  RegisterProgId(progId_, std::move(factory));
}

ProgIdRegistrar::~ProgIdRegistrar() { UnregisterProgId(progId_); }

}  // namespace plat
