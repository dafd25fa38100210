#pragma once
// The workbench's model of one processor as its library describes it: zkProcessor with its
// pins (zkPins of zkProcPin), named parameters (zkParameters of zkParameter), compute function
// (zkFunction) and parameter dialog (zkConfig).
//
// Descriptions are shared objects: the catalogue, the tool boxes, the boards and the run engine
// hold std::shared_ptr references to the same zkProcessor, and the sub-objects are shared the
// same way unless a Copy makes new ones. Collections count from 1. Truth values are 16-bit as
// the files hold them (true -1, or 1 where a library answered 1); test them against 0.
//
// Pending parts. A description that a record reader filled only in part (its header, or its
// header and compute function: zkProcessors::LoadProcessor with headerOnly) completes itself
// from its catalogue's database file when first asked: Funktion() reads the compute-function
// part while FunctionLoaded is false; PinIn(), PinOut(), Config() and Parameter() read the whole
// record while DetailsLoaded is false. Each sets its flags before the read, so a read that
// fails is not tried again, and its error (kErrDamagedDataBase) goes to the getter's caller.
// The plain fields (Param, DefaultParam, Locked, OutPutType, ...) never load: read them after
// one of those getters, or after zkProcessors::LoadAll. A description without a Parent (built
// elsewhere, a copy, or one whose catalogue has ended) returns its members as they are.
// Builders (library import, whole file reads) leave both flags true.
//
// Errors (a position or name that does not exist: number 9; a duplicate parameter name: 457)
// raise plat::AutomationError to the caller.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/oleauto.h"
#include "procdb/keyed_list.h"
#include "procdb/variant.h"

namespace procdb {

class zkProcessor;
class zkProcessors;

// One pin.
class zkProcPin {
 public:
  int32_t DataType = 0;        // TypeMask: bit n set = element type n accepted
  int32_t DefaultType = 0;     // zkType code a new connection takes
  VARIANT_BOOL Required = 0;   // an input pin that must be connected before a run
  std::string TipText;         // the pin's name, shown as its tool tip

  std::shared_ptr<zkProcPin> Copy() const;
};

// The pins of one side of a processor.
class zkPins {
 public:
  std::shared_ptr<zkProcPin> Add();  // appends a new empty pin
  const std::shared_ptr<zkProcPin>& Item(int32_t position) const;
  int32_t Count() const { return static_cast<int32_t>(pins_.size()); }
  void Remove(int32_t position);  // the pins behind move one place forward
  void Clear() { pins_.clear(); }
  // A new list with a copy of every pin and the same Parent.
  std::shared_ptr<zkPins> Copy() const;

  // The description that owns the list, set by the readers that fill it.
  std::weak_ptr<zkProcessor> Parent;

  auto begin() const { return pins_.begin(); }
  auto end() const { return pins_.end(); }

 private:
  std::vector<std::shared_ptr<zkProcPin>> pins_;
};

// One named parameter.
class zkParameter {
 public:
  std::string ParName;
  int32_t DataType = 0;  // zkType code of the value
  Variant Value;
  Variant DefaultValue;  // the value the library delivered

  std::shared_ptr<zkParameter> Copy() const;
};

// The named parameters of one processor, in insertion order; keyed by name without regard to
// case, except that an entry with an empty name has no key and is reached by position only.
class zkParameters {
 public:
  // A parameter whose Value and DefaultValue both take the value; a name already present
  // raises error 457.
  std::shared_ptr<zkParameter> Add(const std::string& name, int32_t dataType, const Variant& value);
  // True when a parameter's name equals the name without regard to case.
  bool Exist(std::string_view name) const;
  const std::shared_ptr<zkParameter>& Item(int32_t position) const { return items_.Item(position); }
  const std::shared_ptr<zkParameter>& Item(std::string_view name) const { return items_.Item(name); }
  int32_t Count() const { return items_.Count(); }
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(std::string_view name) { items_.Remove(name); }
  void Clear() { items_.Clear(); }
  // A new collection with a copy of every parameter.
  std::shared_ptr<zkParameters> Copy() const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  KeyedList<zkParameter, &zkParameter::ParName> items_{"zkParameters"};
};

// The compute function.
class zkFunction {
 public:
  std::string DllType;  // "L": exported by a processor library
  std::string DLLName;  // file name of the library, without folder
  std::string FKTname;  // name of the compute export
  void* hModule = nullptr;   // module handle while the run engine holds the library
  void* lpFktPtr = nullptr;  // address of the compute export, filled by the run engine

  // Same texts; handle and address 0.
  std::shared_ptr<zkFunction> Copy() const;
};

// The parameter dialog.
class zkConfig {
 public:
  std::string DllType;  // "L" a library's dialog export, "I" an editor of the program, "" none
  std::string DLLName;  // library of the dialog export
  std::string FKTname;  // name of the dialog export or of the built-in editor
  std::string Caption;  // dialog caption

  std::shared_ptr<zkConfig> Copy() const;
};

// One processor description.
class zkProcessor : public std::enable_shared_from_this<zkProcessor> {
 public:
  zkProcessor();

  int32_t Index = 0;        // position in its catalogue, kept by the catalogue
  std::string FunID;        // 36-character GUID text, the key everywhere
  std::string Caption;      // display name
  std::string Toolbox;      // tool-box path, levels separated by backslashes
  Variant LastUpdated;      // modification date of the library file when read from it, or empty
  VARIANT_BOOL FunctionInDLL = 0;  // the library exports the compute function (1 as it answered)
  VARIANT_BOOL IsUnVisible = 0;    // hidden in the project tree and the tool boxes
  VARIANT_BOOL Locked = 0;         // kept with the description; nothing else acts on it
  VariantArray Param;              // element 0 empty, element i the value of parameter i
  VariantArray DefaultParam;       // the values as the library first delivered them
  int32_t OutPutType = 0;  // output window of a run: 4 picture, 7 feature space, 8 text,
                           // 9 chart, 1 confusion matrix, 0 or -1 none
  int32_t FileOffset = 0;  // 1-based position of the record in the database file it came from

  // The catalogue that created the description and completes its pending parts; null for a
  // description built elsewhere, for a copy, and once that catalogue has ended. Not owned.
  zkProcessors* Parent() const;
  void SetParent(zkProcessors* catalogue);

  // Which parts the record readers have filled (see Pending parts above). False on a new
  // description. Setting DetailsLoaded true sets FunctionLoaded true as well.
  bool FunctionLoaded() const { return functionLoaded_; }
  bool DetailsLoaded() const { return detailsLoaded_; }
  void SetFunctionLoaded(bool loaded) { functionLoaded_ = loaded; }
  void SetDetailsLoaded(bool loaded);

  // The sub-objects; each is an empty object until set. Setting stores the reference (a null
  // reference puts a new empty object in its place) and reads nothing. Reading completes a
  // pending description first (see Pending parts above).
  const std::shared_ptr<zkPins>& PinIn() const { return completed(pinIn_); }
  const std::shared_ptr<zkPins>& PinOut() const { return completed(pinOut_); }
  const std::shared_ptr<zkConfig>& Config() const { return completed(config_); }
  const std::shared_ptr<zkParameters>& Parameter() const { return completed(parameter_); }
  const std::shared_ptr<zkFunction>& Funktion() const {
    if (!functionLoaded_) loadPending(true);
    return funktion_;
  }
  void SetPinIn(std::shared_ptr<zkPins> pins);
  void SetPinOut(std::shared_ptr<zkPins> pins);
  void SetConfig(std::shared_ptr<zkConfig> config);
  void SetFunktion(std::shared_ptr<zkFunction> function);
  void SetParameter(std::shared_ptr<zkParameters> parameters);

  // A new description: copies of the function, dialog, pins and parameter arrays, but the same
  // named-parameter collection as this one. A pending description is completed first; the copy
  // takes its FileOffset and both flags, and has no Parent, so it never reads a file itself.
  std::shared_ptr<zkProcessor> Copy() const;

 private:
  template <class T>
  const T& completed(const T& member) const {
    if (!detailsLoaded_) loadPending(false);
    return member;
  }
  // Sets the flags of the part, then has the Parent read it (nothing without a Parent).
  void loadPending(bool functionOnly) const;

  std::weak_ptr<zkProcessors> parent_;
  bool functionLoaded_ = false;
  bool detailsLoaded_ = false;
  std::shared_ptr<zkPins> pinIn_;
  std::shared_ptr<zkPins> pinOut_;
  std::shared_ptr<zkConfig> config_;
  std::shared_ptr<zkFunction> funktion_;
  std::shared_ptr<zkParameters> parameter_;
};

}  // namespace procdb
