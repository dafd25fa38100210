#pragma once
// Creatable classes by ProgID: the stand-in for creating an automation object by its registered
// name. A library registers each class it offers under its ProgID (usually from a static
// registrar, so loading the library registers its classes); a program creates objects by that
// name and asks the object, by dynamic_cast, for the interface it expects. ProgIDs compare
// without regard to ASCII letter case. The table exists once per process and is locked.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/api.h"

namespace plat {

// Base of every object made by ProgID.
class PLATFORM_API CreatableObject {
 public:
  virtual ~CreatableObject();
};

using ClassFactory = std::function<std::unique_ptr<CreatableObject>()>;

// Registers (or replaces) the factory for the ProgID. An empty ProgID or factory is ignored.
PLATFORM_API void RegisterProgId(std::string_view progId, ClassFactory factory);
// Forgets the ProgID; nothing when it is not registered.
PLATFORM_API void UnregisterProgId(std::string_view progId);
PLATFORM_API bool IsProgIdRegistered(std::string_view progId);

// A new object of the class registered under the ProgID. An unknown or empty ProgID raises
// AutomationError 429 ("ActiveX-Komponente kann kein Objekt erstellen"); an exception of the
// factory passes through; a factory that gives nothing raises 429 as well.
PLATFORM_API std::unique_ptr<CreatableObject> CreateObject(std::string_view progId);

// Registers a class at library load: `static plat::ProgIdRegistrar r("Lib.Class", [] {...});`.
// The registration is dropped again when the library is unloaded.
class PLATFORM_API ProgIdRegistrar {
 public:
  ProgIdRegistrar(std::string_view progId, ClassFactory factory);
  ~ProgIdRegistrar();
  ProgIdRegistrar(const ProgIdRegistrar&) = delete;
  ProgIdRegistrar& operator=(const ProgIdRegistrar&) = delete;

 private:
  std::string progId_;
};

}  // namespace plat
