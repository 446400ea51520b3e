// A DOS file name with the editing an installer needs, existence tests and
// copying with four copy rules.
#pragma once

#include "kit/text_line.h"

enum copyopt_t : WORD { copy_normal = 0, copy_newonly = 1, copy_replaceonly = 2, copy_updateonly = 3 };
enum copyres_t : WORD { copy_ok = 0, copy_file_not_found = 1, copy_access_denied = 2, copy_inval_opt = 3 };
enum delres_t : WORD { del_ok = 0, del_file_not_found = 1, del_access_denied = 2 };

class FileName : public TextLine {
public:
    FileName() = default;
    FileName(const TextLine& text);
    FileName(const FileName& other);
    FileName(const char* text);
    FileName& operator=(const FileName& other) = default;
    ~FileName() override;

    const char* GetClassName() const override;

    // 0, or 1 (name unchanged) when no full form of at most 80 characters
    // can be made.
    int FullyQualify();
    int ChangeExt(const char* ext);
    int AddExt(const char* ext);
    int DelExt();
    int ChangePath(const char* dir);
    int DelPath();
    int DelName();

    // An entry that is neither a directory nor a volume label.
    bool FileExists() const;
    bool DirExists() const;

    // Copies every ordinary file matching this name (wildcards allowed).
    copyres_t CopyFile(const FileName& target, copyopt_t option) const;

    static constexpr WORD CopyChunkSize = 10240;
    static const char* const ClassName;
};
