#pragma once
// The program's common error report: the message every trapping procedure of the workbench
// ends in when something fails.
#include <cstdint>
#include <string>

namespace engine {

// The description and number of the exception being handled; call inside a catch block.
// Automation errors give theirs, other exceptions their text and 0.
struct ErrorInfo {
  std::string description;
  int32_t number = 0;
};
ErrorInfo CurrentError();
// The program's common error message (text 2498, critical icon, caption text 2501): the
// description and number joined as "description, (number)", and the object and procedure that
// failed ("brdScriptCode::Compile").
void ShowUnexpectedError(const std::string& description, int32_t number, const std::string& where);

}  // namespace engine
