#pragma once
// Workspace files (.zkp): the binary version 2.0 and the text version 1.0, and the model's half
// of the board control's file commands.
//
// Binary 2.0 (little-endian): a 48-byte header ("Norvalis" padded to 16, "zkp" padded to 8, kind
// 101, total length, version 2.0, two zero words); at byte 48 the entry count N (boxes plus
// connections) and N pairs (kind 1 box / 2 connection, 1-based position of the record); the
// common block (box and connection counts, GridWidth, GridStyle, GridSnap, PinSize, ScrollH,
// ScrollV, ScriptFile); the box records (FunID, Enabled, Param, Left, Top, then an optional
// block: Caption, DLLName, FKTname, Comment); the 36-byte connection records (ProzIn, ProzOut,
// PinIn, PinOut, bend ratios H and V as singles, OffB, OffE, DataType); the end marker
// 2147483647. Text 1.0 starts with ";zkProjectFile" and holds ini sections; a box's section
// holds, beside "Function", the library and compute export names of its processor ("DLLName",
// "FKTname") and, after the other keys, its caption ("Caption"), as the binary box record's
// optional block does. A box's value and type sections hold each parameter's text and type code
// under its number: 0 to 5 for the element types (byte to text), 900 plus the automation type for
// a value of another kind (empty 900, null 901, currency 906, date 907 as y|m|d|h|m|s, error 910,
// Boolean 911); key 0 holds element 0 (the marker, which readers skip) and its code.
//
// Both readers make a box for the processor that its identifier and those names name
// (procdb::zkProcessors::ItemStored), so boxes of two processors that share an identifier come
// back as themselves; a box stored without names takes the identifier alone.
//
// Events reach board.Listener: LoadProgress (readers and writers) and LoadError (readers).
// Failures of a writer are raised as procdb::FileWriteError (a plat::AutomationError that
// carries the system's cause); the file that was there before is kept.
#include <cstdint>
#include <string>

#include "board/board.h"

namespace board::brdSave {

// How a reading went.
enum class LoadOutcome {
  Loaded,    // read without repairs
  Repaired,  // read, but connections that the board cannot hold were dropped
  Failed,    // not a readable workspace (damaged, unknown version, rejected): the board is empty
             // and a LoadError event told why
  Missing,   // empty path or no such file: nothing changed
};

// What the first 48 bytes of a file say.
enum class HeaderKind {
  Text,            // not the binary header: read as text version 1.0
  Binary20,        // binary 2.0
  BinaryCut,       // the start of a binary header, the file ending before the header does
  VersionTooNew,   // binary, newer than 2.0 (LoadError 128)
  VersionUnknown,  // binary, older than 2.0 or a negative minor version (LoadError 256)
};
struct HeaderCheck {
  HeaderKind Kind = HeaderKind::Text;
  int32_t Major = 0;  // version of a binary header
  int32_t Minor = 0;
};
HeaderCheck ClassifyFile(const std::string& path);
// Whether a file says by its start that it is a workspace, whatever its name: a binary header
// (whole, cut or of another version) or the text form's first line ";zkProjectFile".
bool IsWorkspaceFile(const std::string& path);

// Writes the board as binary 2.0. Nothing for an empty path. The workspace is written into a
// temporary file beside the file and replaces it only once it is complete and on the disk
// (plat::FileReplacement: through a symbolic link the file it names, keeping that file's mode and
// owner): a failed write (the folder gone or not writable, the disk full) leaves the file that
// was there as it was and no temporary file, and raises procdb::FileWriteError with the cause.
// Texts are Windows-1252 in the file: a script path, text parameter or comment the code page
// cannot hold refuses the save before anything is written, with procdb::ValueNotKept naming the
// box and the value.
void SaveBin_20(Board& board, const std::string& path);
// Replaces the board's boxes, connections and settings (not GridStyle) by the file's. A box
// whose processor the catalogue does not know is kept (LoadError 513) with the identifier,
// caption, names and comment of its record and as many pins as its connections use. Every
// connection is kept as the file holds it (a second feed of one input, a box feeding itself:
// the pre-run checks refuse what a run cannot take); one that names a box or a pin the file
// does not have makes the whole read fail. A connection's data type outside the codes 0 to 4 is
// read as 4 (double). A file shorter than its header, or than the length its header gives, ends
// before the workspace does: Failed, with the one LoadError that says so and names the file.
LoadOutcome LoadBin_20(Board& board, const std::string& path);

// Writes the board as text 1.0 into a temporary file beside the file and renames it into place
// as SaveBin_20 does, creating the folder first. A text parameter that names a file or folder by
// its prefix ("rfile://", "wfile://", "rpath://", "wpath://") followed by an absolute name is
// stored with that name relative to ProjPath; every other text is stored as given. A box's
// comment is stored in its section, in quotes. Failures as SaveBin_20's; a value the text form
// cannot hold (a character outside Windows-1252, a line break, a single or double that is no
// finite number, a script path with blanks at its ends) refuses the save with
// procdb::ValueNotKept naming box and value, before anything is written.
void SaveASCII_10(Board& board, const std::string& path);
// Replaces the board's boxes and connections by the file's. One processor that the catalogue
// does not know rejects the whole file (LoadError 513 naming it as below): Failed. Connections
// the board cannot hold are dropped: Repaired. A file that has neither the first line
// ";zkProjectFile" nor a [Common] section is no workspace: Failed. A connection's data type
// outside the codes 0 to 4 is read as 4 (double). Parameters are read as their type codes say; a
// value without its code (older writers wrote none for a Boolean, an empty value, a date, a
// currency or an error) is read by its text: empty, a Boolean word, a date y|m|d|h|m|s, a number
// (as a double), else the text. A single, double or currency parameter whose text is no finite
// number ("nan", "inf", a number beyond the range of a double) keeps the catalogue's default and
// is reported (LoadError 2 and 1024, "<caption>, <instance> -> Parameter <i>:"). A value that no
// writer writes for its type code (an integer, Boolean or error code that is none, a single or
// double that starts with no number, a currency that is no amount or has a fifth decimal, a date
// that does not exist) makes the whole read fail, naming section, key and value.
// A file that lacks an entry of [Prozessors] or [Connections] within the count [Common] gives for
// it, or a box's or connection's section that such an entry names, ends before the workspace
// does: Failed, with the one LoadError that says so and names the file, before anything is read.
// So does a file the writer wrote (its sections named "Prozessor<i>", "Parameter<i>",
// "TParameter<i>", "Connector<i>") whose last section holds only the first of the keys the
// writer writes there, or whose last box, one with parameters, ends before its value section, or
// ends within its values or types: a value section of no entry or one with key 0 (which this
// writer writes first) but no type section after it, a type section of no entry, or one with key
// 0 that lacks a value's code or ends in a code cut short. A value without its code where there
// is no key 0 (an older writer's) is never taken for a cut. A file that is the start of the first
// line alone ends early too. A last line without its line break is taken as it stands.
// Hand-written files with other section names, or keys in another order, are read as they stand.
//
// Both readers name a box of an unknown processor in their finding by the caption, library and
// export the file stores for it, then its identifier: "<caption>, <library>, <export>
// (<identifier>)", the identifier alone where the file stores none of them.
LoadOutcome LoadASCII_10(Board& board, const std::string& path);

// The file command "load": empties the board, reads the file in the format its header names, lays
// out and routes everything, and resets the undo stack to the loaded state. Loaded: FileName is
// the path, Saved true, the loaded state the saved position (snapshot 1, or the empty entry 0 for
// a workspace without boxes and connections). Repaired: FileName is the path, Saved false, no
// saved position. Failed: the board stays empty and untitled (FileName empty, Saved false), so that
// no later save can write an empty board over the file. Missing: nothing changes.
LoadOutcome LoadWorkspace(Board& board, const std::string& path);
// The file command "save": writes board.FileVersion's format (1 text, 2 binary; any other raises
// error 1001 "Unbekannte Dateiversion"), then the newest snapshot becomes the saved one, Saved is
// true and FileName the path. Returns false, writing nothing, when the path names a folder or a
// read-only file. An empty path saves to FileName.
bool SaveWorkspace(Board& board, const std::string& path);

// The backup path of a workspace: the folder, "~", the name without extension, ".tmp". The writers
// keep no backup; a save replaces the file whole or leaves it as it was.
std::string BackupPath(const std::string& path);

}  // namespace board::brdSave
