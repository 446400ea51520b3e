// The contents of a File: the abstract FileContents and FC_Text, a text
// file held as a list of lines with a cursor on the current one.
#pragma once

#include "kit/dlink_list.h"
#include "kit/file.h"
#include "kit/find_spec.h"
#include "kit/text_line.h"

#include <iosfwd>
#include <memory>

class FileContents : public virtual KitBase {
public:
    FileContents() = default;
    ~FileContents() override;

    const char* GetClassName() const override;

    virtual DWORD Size() = 0;
    virtual int Length() = 0;
    virtual bool At(File::location_t where) = 0;
    virtual TextLine* MoveTo(File::movetarget_t to) = 0;
    virtual TextLine* CurrLine() = 0;
    virtual ll_saveres_t PushPos() = 0;
    virtual ll_saveres_t PopPos() = 0;
    virtual int Grep(const TextLine& pattern, File::srchcase_t how, File::srchtarget_t target,
                     File::direction_t dir) = 0;
    virtual int GrepNext() = 0;
    virtual int DelLine() = 0;
    virtual int InsLine(const TextLine& text, File::instarget_t where) = 0;
    virtual int RemarkCurrLine(const TextLine& comment) = 0;
    virtual std::ostream& Insert(std::ostream& out, WORD mark, WORD number) = 0;
    virtual std::istream& Extract(std::istream& in) = 0;

    // An FC_Text for a text file, nothing for a binary one.
    static std::unique_ptr<FileContents> InstantiateContents(const FileName& name, File::class_t kind);
    static WORD Map(File::srchcase_t how);

    static const char* const ClassName;

protected:
    FindSpec LastFind;
    File::direction_t LastDir { File::forward };
};

class FC_Text : public FileContents {
public:
    FC_Text() = default;
    ~FC_Text() override;

    const char* GetClassName() const override;

    DWORD Size() override;
    int Length() override;
    bool At(File::location_t where) override;
    TextLine* MoveTo(File::movetarget_t to) override;
    TextLine* CurrLine() override;
    ll_saveres_t PushPos() override;
    ll_saveres_t PopPos() override;
    int Grep(const TextLine& pattern, File::srchcase_t how, File::srchtarget_t target,
             File::direction_t dir) override;
    int GrepNext() override;
    int DelLine() override;
    int InsLine(const TextLine& text, File::instarget_t where) override;
    int RemarkCurrLine(const TextLine& comment) override;
    std::ostream& Insert(std::ostream& out, WORD mark, WORD number) override;
    std::istream& Extract(std::istream& in) override;

    static const char* const ClassName;

private:
    // Searches from the current line (inclusive) in `dir`; the cursor comes
    // back to `origin` on a miss.
    int Search(File::direction_t dir, const DListIterator<TextLine>& origin);

    DLinkList<TextLine> Lines;
    DListIterator<TextLine> Iter { Lines };
};
