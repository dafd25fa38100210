#include "engine/script.h"

#include "procdb/keyed_list.h"

namespace engine {

namespace {

template <class V>
size_t checkedIndex(const V& items, int32_t position, const char* source) {
  const auto count = static_cast<int32_t>(items.size());
  if (position < 1 || position > count) procdb::raiseNoSuchPosition(source, position, count);
  return static_cast<size_t>(position - 1);
}

}  // namespace

knlDataStream& knlDataStreams::Add(int32_t dataType, int32_t id) {
  return items_.emplace_back(knlDataStream{id, dataType});
}

knlDataStream& knlDataStreams::Item(int32_t position) {
  return items_[checkedIndex(items_, position, "knlDataStreams")];
}

const knlDataStream& knlDataStreams::Item(int32_t position) const {
  return items_[checkedIndex(items_, position, "knlDataStreams")];
}

void knlDataStreams::Remove(int32_t position) {
  items_.erase(items_.begin() + static_cast<ptrdiff_t>(checkedIndex(items_, position, "knlDataStreams")));
}

std::shared_ptr<knlCommand> knlCommands::Add(int32_t command,
                                             std::shared_ptr<procdb::zkProcessor> oProc) {
  auto cmd = std::make_shared<knlCommand>();
  cmd->Command = command;
  cmd->ProcessorInfo = std::move(oProc);
  items_.push_back(cmd);
  return cmd;
}

const std::shared_ptr<knlCommand>& knlCommands::Item(int32_t position) const {
  return items_[checkedIndex(items_, position, "knlCommands")];
}

void knlCommands::Remove(int32_t position) {
  items_.erase(items_.begin() + static_cast<ptrdiff_t>(checkedIndex(items_, position, "knlCommands")));
}

const std::shared_ptr<knlCommands>& knlScript::Commands() {
  if (!commands_) commands_ = std::make_shared<knlCommands>();
  return commands_;
}

}  // namespace engine
