/*
 * Creates a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <unistd.h>

namespace {
// Returns 0 on success, which lets nftw go on; any other value ends the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }
} // namespace

TempFolder::TempFolder()
{
    // A writable array, because mkdtemp puts the chosen name in place of the X's.
    char pattern[] = "/tmp/dicetest.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    m_path = std::string(pattern) + "/";
}

// FTW_DEPTH visits contents before their folder, as remove() needs a folder to be empty. FTW_PHYS
// keeps links from being followed out of the tree.
TempFolder::~TempFolder() { ::nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }

bool TempFolder::write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string TempFolder::read(const std::string& path)
{
    // A file that cannot be opened reads as "", the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
