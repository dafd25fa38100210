#pragma once
// zkFile: path and file helpers for the programs: splitting paths, finding a file relative to a
// base folder, existence and writability checks with optional message boxes, the recursive
// folder walk with its ItemFound event, folder creation, deletion and the recycle bin, special
// folders, and one helper per path function of the shell's path library.
//
// Paths. Both "\" and "/" separate on reading; paths the helpers build use "/". A path that
// starts with "/" is absolute, one that starts with two separators is a network (UNC) path, one
// that starts with a letter and ":" names a drive; a path that starts with a single "\" is taken
// relative to a base folder where a member has one. Names are looked up without regard to case,
// and text comparisons ignore case.
//
// Listings and attribute masks. A listing of a folder with a wildcard pattern ("*", "?", "*.*"
// for everything) and an attribute mask lists an entry when each of its hidden (2), system (4)
// and folder (16) attributes is also set in the mask; read-only and archive entries are listed
// whatever the mask; the mask 8 (volume label) lists nothing. Hidden means a dot name. A mask
// with the folder bit lists "." and ".." of a folder other than the root first, where the
// pattern matches them. Listings are sorted without regard to case.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkValue.h"

class QWidget;

enum WalkDirConsts : int32_t {
  dwWalkDirNormal = 0,     // the folder and all its subfolders
  dwWalkCurDirOnly = 1,    // the start folder only
  dwDirectoriesOnly = 2,   // report folders only
};

// Special folders (the shell's folder ids).
enum zkECSIDL : int32_t {
  zkCSIDL_DESKTOP = 0,
  zkCSIDL_PROGRAMS = 2,
  zkCSIDL_CONTROLS = 3,
  zkCSIDL_PRINTERS = 4,
  zkCSIDL_PERSONAL = 5,
  zkCSIDL_FAVORITES = 6,
  zkCSIDL_STARTUP = 7,
  zkCSIDL_RECENT = 8,
  zkCSIDL_SENDTO = 9,
  zkCSIDL_BITBUCKET = 10,
  zkCSIDL_STARTMENU = 11,
  zkCSIDL_DESKTOPDIRECTORY = 16,
  zkCSIDL_DRIVES = 17,
  zkCSIDL_NETWORK = 18,
  zkCSIDL_NETHOOD = 19,
  zkCSIDL_FONTS = 20,
  zkCSIDL_TEMPLATES = 21,
  zkCSIDL_COMMON_STARTMENU = 22,
  zkCSIDL_COMMON_PROGRAMS = 23,
  zkCSIDL_COMMON_STARTUP = 24,
  zkCSIDL_COMMON_DESKTOPDIRECTORY = 25,
  zkCSIDL_APPDATA = 26,
  zkCSIDL_PRINTHOOD = 27,
};

enum zkGetCharType : int32_t {
  zkGCT_INVALID = 0,
  zkGCT_LFNCHAR = 1,
  zkGCT_SHORTCHAR = 2,
  zkGCT_WILD = 4,
  zkGCT_SEPARATOR = 8,
};

enum zkPathSeparator : int32_t { zkPS_BACKSLASH = 92, zkPS_SLASH = 47 };

class OSTRAKIT_API zkFile : public zkObject {
 public:
  // Raised by WalkDirTree per match: sPath is the folder with its final separator, sFileName the
  // entry's name; setting fCancel ends the whole walk.
  std::function<void(const std::string& sPath, const std::string& sFileName, bool& fCancel)>
      ItemFound;

  // --- Path texts -----------------------------------------------------------------------------
  // The text before the last separator; empty when there is none or it is the first character.
  std::string GetPath(std::string_view File) const;
  // The text after the last separator; with NoExtension without the file name's extension.
  std::string GetFile(std::string_view File, bool NoExtension = false) const;
  // The file name's extension after its last point; empty when the name has none.
  std::string GetExtension(std::string_view sFile) const;
  // The path without the file name's extension; unchanged when the name has none.
  std::string RemoveExtension(std::string_view sFile) const;
  std::string GetPathV(const zkValue& File) const;
  std::string GetFileV(const zkValue& File) const;
  // The path of an existing file: sFile itself when absolute, else below sAppPath (a leading
  // single "\" also counts as below sAppPath), made canonical; the path's letter case is the
  // one on disk. Empty when there is no such file or anything fails.
  std::string zkDir(std::string_view sFile, std::string_view sAppPath) const;
  // The same with the attribute mask A for the existence test.
  std::string zkDir2(std::string_view sFile, std::string_view sAppPath, int32_t A) const;
  std::string zkDirV(const zkValue& vFile, const zkValue& vAppPath) const;
  // sFile relative to the folder sAppPath: the rest of sFile behind sAppPath, as it stands, when
  // sFile begins with it (letter case ignored); sFile unchanged otherwise or when sAppPath is
  // empty. A folder's text further inside a path is no part of the folder ("/mnt/data/a.bmp" is
  // not below "/data/"), and the blanks a name begins with are the name's.
  std::string GetRelPath(std::string_view sFile, std::string_view sAppPath) const;
  std::string GetRelPathV(const zkValue& vFile, const zkValue& vAppPath) const;

  // --- Checks -----------------------------------------------------------------------------------
  // True when the file exists. Else false, after a message box (critical icon, title sCaption,
  // text 10006 with the quoted name) when fMsgBox.
  bool CheckFile(std::string_view sFile, std::string_view sCaption, bool fMsgBox = false) const;
  // True when a folder (or file) of that name exists; text 10007 as above.
  bool CheckPath(std::string_view sPath, std::string_view sCaption, bool fMsgBox = false) const;
  // True when the file may be written: an existing file that is neither a folder (message:
  // quoted name + text 10008) nor read-only (message: text 10009 + quoted name + text 10010), or a
  // new file whose folder takes new files (message: WriteFailure for the folder that cannot be
  // written). A folder that is not there is left to the writer, which may make it.
  bool CheckForWrite(std::string_view sFile, std::string_view sCaption, bool fMsgBox = false) const;
  // The plain message for a file that could not be written, naming the file and the cause from
  // the system's error number of the failure (errno): a folder on the way to the file (through
  // its links) no longer exists (ENOENT, ENOTDIR: text 10016 naming that folder), or a file
  // stands where one of them should be (10023 naming it); the folder cannot be written (EACCES,
  // EPERM, EROFS: 10017), or the file itself may not be written where its folder takes new files
  // (EACCES, EPERM: 10022); no room left on the disk (ENOSPC, EDQUOT: 10018); a file larger than
  // the system lets it grow (EFBIG: 10024); at the name of a file the program keeps for itself, a
  // symbolic link (ELOOP), a folder (EISDIR) or a pipe, socket or device (EINVAL), left as they
  // are (10019 with 10025, 10026, 10027); any other cause with the system's own text (10019).
  std::string WriteFailure(std::string_view sFile, int errorNumber) const;
  // True when the file exists, is no folder and may be read, tried by opening it for reading.
  // Else false, after a message box (critical icon, title sCaption, ReadFailure's text) when
  // fMsgBox.
  bool CheckForRead(std::string_view sFile, std::string_view sCaption, bool fMsgBox = false) const;
  // Why the file cannot be opened for reading (the system's error number: ENOENT when it is not
  // there, EISDIR for a folder), 0 when it can. A name is found without regard to letter case.
  int ReadRefusal(std::string_view sFile) const;
  // The plain message for a file that could not be opened for reading, naming the file and the
  // cause from the system's error number: not there (ENOENT, ENOTDIR: text 10006), a folder
  // (EISDIR: the quoted name and text 10008), not to be read by this user (EACCES, EPERM: 10020);
  // for a file the program keeps for itself (plat::readOwnFile), a symbolic link (ELOOP) or a
  // pipe, socket or device (EINVAL) at its name (10021 with 10025, 10027); any other cause with the
  // system's own text (10021).
  std::string ReadFailure(std::string_view sFile, int errorNumber) const;
  // True when the folder holds no file and no subfolder (hidden entries aside). A folder that
  // does not exist raises error 76.
  bool PathIsEmpty(std::string_view sPath) const;

  // --- Folder walk ------------------------------------------------------------------------------
  // Raises ItemFound for every entry of sSrcDir that matches sSearchItem under Attributes (with
  // dwDirectoriesOnly: every folder that matches, without "." names), then, unless
  // dwWalkCurDirOnly, walks each subfolder (no dot names, however many, listed before
  // any is entered) with the same pattern and flags and the mask 0: depth first, a folder's
  // matches before its subfolders'. A link to a folder is reported like the folder it names but
  // never entered, so the walk stays inside sSrcDir (and ClearFolder removes the link, not what
  // it leads to); the start folder may itself be named through a link.
  // A final separator is appended to the caller's sSrcDir. A start folder that does not exist
  // gives no event; a folder that cannot be read raises error 75.
  void WalkDirTree(std::string& sSrcDir, std::string_view sSearchItem,
                   int32_t fFlags = dwWalkDirNormal, int32_t Attributes = 0);

  // --- Folders and files ------------------------------------------------------------------------
  // Makes sDir the current folder (error 76 when it does not exist).
  void zkChDir(std::string_view sDir) const;
  // Creates every missing level of the folder path (error 75 when a level cannot be made).
  void zkMkDirMulti(std::string_view sPath) const;
  // Deletes the file and lets pending messages through until it is gone (at most 500 rounds);
  // true when it is gone. A missing file raises error 53.
  bool DelFile(std::string_view sFile) const;
  // Deletes the file when the name is not empty and it exists; failures are ignored.
  void zkKill(std::string_view sFile) const;
  // Deletes every file and subfolder of the folder; see zkCommon::ClearFolderFiles. Returns 0.
  int32_t ClearFolder(const std::string& strFolder, bool fIgnoreErrors = true) const;
  // Moves the file into the user's trash (the desktop's trash folder with its information
  // file). False for an empty name or when it fails; with fShowMessages a failure shows the
  // system error number in a message box.
  bool zkMoveToRecycle(std::string_view sFile, bool fShowMessages = false) const;
  // The user's folder for a special folder id (desktop, documents, application data, templates,
  // fonts, autostart, trash); the empty text for ids without a folder here.
  std::string zkGetSpecialFolderPath(int32_t nFolder, bool fBackSlashEnd = false) const;
  // Shows a modal folder dialog owned by Owner (may be null) with the title stTitle and returns
  // the chosen folder's path without a final separator, or the empty text when the user cancels.
  // The dialog opens in the special folder StartFolderID names (0: the desktop); where the id has
  // no folder here, or its folder does not exist, in the user's home folder. Flags are the
  // folder dialog's flags: without BIF_NEWDIALOGSTYLE (0x40), or with BIF_NONEWFOLDERBUTTON
  // (0x200), no folder can be made in the dialog; BIF_BROWSEINCLUDEFILES (0x4000) shows the
  // files beside the folders. Needs the program's QApplication.
  std::string SelectFolder95(int32_t StartFolderID, QWidget* Owner, const std::string& stTitle,
                             int32_t Flags) const;
  // The path with every element in its letter case on disk (a final separator kept); empty when
  // an element does not exist.
  std::string GetLongFilename(std::string_view sShortFileName) const;
  // The path of an existing file (there are no short names here); empty when it does not exist.
  std::string GetShortFileName(std::string_view sLongFileName) const;

  // --- Path functions (each result a text, a number or a Boolean) ------------------------------
  std::string zkPathAddBackslash(std::string_view strPath) const;
  std::string zkPathAddExtension(std::string_view strPath, std::string& strExtension) const;
  std::string zkPathAppend(std::string_view strPath, std::string_view strMore) const;
  std::string zkPathBuildRoot(int32_t lDrive) const;
  std::string zkPathCanonicalize(std::string_view strPath) const;
  std::string zkPathCombine(std::string_view strPath, std::string_view strFile) const;
  std::string zkPathCommonPrefix(std::string_view strPath1, std::string_view strPath2) const;
  // Fits the path into dX pixels of a font of 8 pixels average width.
  std::string zkPathCompactPath(int32_t hDC, std::string_view strPath, int32_t dX) const;
  // Shortens the path to lngCharMax - 1 characters with "..." before its file name.
  std::string zkPathCompactPathEx(std::string_view strSrc, int32_t lngCharMax,
                                  int32_t dwflags = zkPS_BACKSLASH) const;
  std::string zkPathFindExtension(std::string_view strPath) const;
  std::string zkPathFindFileName(std::string_view strPath) const;
  std::string zkPathFindNextComponent(std::string_view strPath) const;
  std::string zkPathGetArgs(std::string_view strPath) const;
  int32_t zkPathGetDriveNumber(std::string_view strPath) const;
  bool zkPathFileExists(std::string_view strPath) const;
  bool zkPathIsDirectory(std::string_view strPath) const;
  bool zkPathIsFileSpec(std::string_view strPath) const;
  bool zkPathIsPrefix(std::string_view strPrefix, std::string_view strPath) const;
  bool zkPathIsRelative(std::string_view strPath) const;
  bool zkPathIsRoot(std::string_view strPath) const;
  bool zkPathIsSameRoot(std::string_view strPath1, std::string_view strPath2) const;
  bool zkPathIsUNC(std::string_view strPath) const;
  bool zkPathIsURL(std::string_view strPath) const;
  std::string zkPathMakePretty(std::string& strPath) const;
  // True when the name matches one of the ';'-separated wildcard patterns of strSpec.
  bool zkPathMatchSpec(std::string_view strFile, std::string_view strSpec) const;
  // The icon index after the last comma (a sign and decimal digits, kept to 32 bits; 0 without
  // a comma), which strIconFile loses.
  int32_t zkPathParseIconLocation(std::string& strIconFile) const;
  std::string zkPathQuoteSpaces(std::string_view strPath) const;
  // The relative path from strFrom (a file, or a folder with the folder attribute) to strTo;
  // empty when the two have no common root.
  std::string zkPathRelativePathTo(std::string_view strFrom, std::string_view strTo,
                                   int32_t dwAttrFrom = 0, int32_t dwAttrTo = 16) const;
  std::string zkPathRemoveArgs(std::string_view strPath) const;
  std::string zkPathRemoveBackslash(std::string_view strPath) const;
  std::string zkPathRemoveBlanks(std::string_view strPath) const;
  std::string zkPathRemoveExtension(std::string_view strPath) const;
  std::string zkPathRemoveFileSpec(std::string_view strPath) const;
  std::string zkPathRenameExtension(std::string_view strPath, std::string_view strExt) const;
  bool zkPathSearchAndQualify(std::string_view strPath, std::string& strFullyQualifiedPath) const;
  std::string zkPathSkipRoot(std::string_view strPath) const;
  std::string zkPathStripPath(std::string_view strPath) const;
  bool zkPathStripToRoot(std::string& strPath) const;
  std::string zkPathUnquoteSpaces(std::string_view strPath) const;
  // Sets the path as the text of the dialog's control number ID (the child widget whose object
  // name is that number), shortened with "..." before its last element so that it fits the
  // control's text area in the control's font (zkCommon::GetShortText). The text goes into the
  // control's "text" property (label, edit, button), or its window title when it has none.
  // False, and nothing set, when the dialog is null or has no such control. Needs the program's
  // QApplication.
  bool zkPathSetDlgItemPath(QWidget* hDlgWnd, int32_t ID, std::string_view strPath) const;
  // Functions without a counterpart here: each raises error 10001 "Function not supported".
  int32_t zkPathGetCharType(int32_t ch) const;
  bool zkPathIsContentType(std::string_view strPath, std::string_view strContentType) const;
  bool zkPathIsSystemFolder(std::string_view strPath, int32_t dwAttrb) const;
  bool zkPathIsSystemFolderRecurive(std::string_view strPath) const;
  bool zkPathIsUNCServer(std::string_view strPath) const;
  bool zkPathIsUNCServerShare(std::string_view strPath) const;
  bool zkPathMakeSystemFolder(std::string_view strPath) const;
  bool zkPathUnmakeSystemFolder(std::string_view strPath) const;

 private:
  bool cancel_ = false;
};
