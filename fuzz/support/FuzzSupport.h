#pragma once
// Helpers shared by the fuzz targets: a folder of their own to run in, beside
// the build's run tree, and the input as text and files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FuzzSupport
{
// Moves into a fresh temporary folder (in memory where the machine has
// /dev/shm), with "Games" leading to the run tree's game and its media, and
// points the library loader at the run tree and the data-store folder inside
// the new folder. The run's arguments that name files become absolute paths,
// and findings are written to the folder the run started in unless
// -artifact_prefix says otherwise; maxLength, when not 0, is the longest
// input the run makes up unless -max_len says otherwise (libFuzzer's own
// choice is the longest seed, at least 4 KiB). Called once, from
// LLVMFuzzerInitialize; the folder goes when the process ends or Fail stops
// it.
void EnterRunFolder(int* argc, char*** argv, size_t maxLength = 0);
// The longest input of the targets that read XML: room to nest elements past
// CXMLLimits::MAX_DEPTH (three bytes each) and to give one element more than
// CXMLLimits::MAX_ATTRIBUTES attributes (about six bytes each), many times
// over.
constexpr size_t XML_MAX_LENGTH = 64 * 1024;
// The working folder that EnterRunFolder made.
const std::string& RunFolder();
// Loads the game's settings (its strings, fonts, image sets and meshes) and
// opens the renderer without a window, titled for the game, as the program
// does; stops the run when a module is missing or the renderer does not open.
void StartGameSettingsAndRenderer();

std::string Text(const uint8_t* data, size_t size);
// The input cut at NUL bytes into at most count pieces; the last one keeps
// whatever follows.
std::vector<std::string> Pieces(const uint8_t* data, size_t size, size_t count);
void WriteFile(const std::string& path, const std::string& text);
bool ReadFile(const std::string& path, std::string& text);
std::wstring Wide(const std::string& path);

// Stops the run with a message: a finding that is no crash.
[[noreturn]] void Fail(const char* what, const std::string& detail);
}
