// Heap wrappers, the directory file list and the null-safe comparison.
#include "common/text_utilities.h"

#include <win/dos.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Wraps the C heap, lists the files that match a directory pattern and compares strings that may
// be null. BuildFileList puts a DOS pattern together, lets dos::find_names search and copies each
// fitting name into a node from FarAlloc. The caller owns the list and returns it through
// FreeFileList.
constexpr std::size_t SEARCH_PATH_LIMIT = 256;

} // namespace

void* FarAlloc(std::size_t bytes)
{
    return std::malloc(bytes);
}

void FarFree(void* block)
{
    std::free(block);
}

void* HugeAlloc(std::size_t count, std::size_t element_size)
{
    // Dividing the limit tests for overflow without doing the multiplication that could wrap.
    if (element_size != 0 && count > std::numeric_limits<std::size_t>::max() / element_size)
        return nullptr;
    return std::calloc(count, element_size);
}

void HugeFree(void* block)
{
    std::free(block);
}

FileListNode* BuildFileList(const char* directory, const char* name, const char* extension, WORD* count)
{
    const std::size_t name_length = name ? std::strlen(name) : 0;
    const std::size_t extension_length = extension ? std::strlen(extension) : 0;
    if (name_length > 8 || extension_length >= 4)
        return nullptr;
    std::string pattern;
    if (directory != nullptr && *directory != '\0') {
        pattern = directory;
        if (pattern.back() != '\\')
            pattern += '\\';
    }
    pattern += name ? name : "";
    if (extension_length == 0 || extension[0] != '.')
        pattern += '.';
    pattern += extension ? extension : "";
    if (pattern.size() > SEARCH_PATH_LIMIT)
        return nullptr;

    std::vector<std::string> found;
    dos::find_names(pattern, dos::A_NORMAL, found);
    FileListNode* head = nullptr;
    WORD nodes = 0;
    for (const std::string& file : found) {
        // "README.TXT" gives base 6 and ext 3; a name without a dot is all base.
        const std::size_t dot = file.find('.');
        const std::size_t base = dot == std::string::npos ? file.size() : dot;
        const std::size_t ext = dot == std::string::npos ? 0 : file.size() - dot - 1;
        if (base > 8 || ext > 3)
            continue;
        auto* node = static_cast<FileListNode*>(FarAlloc(sizeof(FileListNode)));
        if (node == nullptr) {
            FreeFileList(head);
            return nullptr;
        }
        // The copies below bring no NUL, so the zeroed bytes have to end both strings.
        std::memset(node, 0, sizeof *node);
        std::memcpy(node->name, file.data(), base);
        if (ext > 0)
            std::memcpy(node->extension, file.data() + dot + 1, ext);
        // Nodes go in at the front, so the list runs in the reverse order of found.
        node->next = head;
        head = node;
        ++nodes;
    }
    // With no node the result is null and *count keeps its old value.
    if (head != nullptr && count != nullptr)
        *count = nodes;
    return head;
}

int FreeFileList(FileListNode* head)
{
    while (head != nullptr) {
        FileListNode* next = head->next;
        FarFree(head);
        head = next;
    }
    return 0;
}

int SafeStrCmp(const char* a, const char* b)
{
    // Null sorts after every string, and two nulls are equal.
    if (a == nullptr)
        return b == nullptr ? 0 : 1;
    if (b == nullptr)
        return -1;
    return lstrcmp(a, b);
}
