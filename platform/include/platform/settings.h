#pragma once
// The settings store of the programs (the registry settings of the Windows system). Each
// application's settings live in "<configFolder>/<app>.ini", one ini section per settings
// section, through the private-profile functions (profile.h). configFolder() is
// $NORVALIS_CONFIG_HOME when set and not empty, else $XDG_CONFIG_HOME/Norvalis2 (when that is an
// absolute path) or ~/.config/Norvalis2, so tests never touch the user's. Separators in an
// application name become "_".
//
// Values come back exactly as saved: one that reading would change (blanks at its ends, enclosing
// quotes) is stored inside one more pair of double quotes. A value, key or section with a line
// break or a NUL, or one that is no UTF-8, cannot be stored (SaveSetting gives false); a NUL in a
// name given to a read or a deletion finds nothing (GetSetting gives the default, DeleteSetting
// false), rather than the setting of the name cut at it. The file is
// Windows-1252 while that code page holds every text in it; a text it cannot hold (a path through
// a folder "Łódź") turns the whole file into UTF-8 after a byte-order mark, which it stays. A store
// an editor saved as UTF-16 after its mark stays UTF-16.
#include <string>
#include <utility>
#include <vector>

#include "platform/api.h"

namespace plat {

PLATFORM_API std::string configFolder();
// The user's state folder for files the programs write that belong neither beside the program
// nor among the settings, such as logs when the program folder cannot be written:
// $XDG_STATE_HOME/Norvalis2 (when that is an absolute path), else ~/.local/state/Norvalis2.
// Nothing is created.
PLATFORM_API std::string stateFolder();

// The stored value (possibly empty), or defaultValue when file, section or key is missing.
PLATFORM_API std::string GetSetting(const std::string& app, const std::string& section,
                                    const std::string& key, const std::string& defaultValue = "");
// Why a setting cannot be stored as given, naming the text: an application name, section, key or
// value with a line break or a NUL (which would end it early), or one that is no UTF-8. The empty
// text when it can.
PLATFORM_API std::string SettingRefusal(const std::string& app, const std::string& section,
                                        const std::string& key, const std::string& value);
// Why the application's store takes no setting: its file's bytes are not of the form its mark
// says (an editor's UTF-8 or UTF-16 with bytes that are not), naming the file, the line and the
// form, or the file is UTF-32, which is not read, naming the file and the form. The empty text
// when it takes them (or has no file yet).
PLATFORM_API std::string SettingsFileFlaw(const std::string& app);
// Creates the folder and file as needed; false when the setting is refused (SettingRefusal) or the
// file cannot be written (SettingsFileFlaw says when that is the file's form).
PLATFORM_API bool SaveSetting(const std::string& app, const std::string& section,
                              const std::string& key, const std::string& value);
// With an empty key deletes the whole section. Deleting what is not there gives true.
PLATFORM_API bool DeleteSetting(const std::string& app, const std::string& section,
                                const std::string& key = "");
// Deletes every setting of the application, all sections at once. Deleting what is not there
// gives true; false when the store cannot be removed.
PLATFORM_API bool DeleteAllSettings(const std::string& app);
// The keys and values of a section in file order; empty when there is none.
PLATFORM_API std::vector<std::pair<std::string, std::string>> GetAllSettings(
    const std::string& app, const std::string& section);

}  // namespace plat
