// The sample's document: lines of text, one of them marked, read from a
// text file or made up for a new document.
#pragma once

#include "afxwin.h"

class CSampleDoc : public CDocument {
    DECLARE_DYNCREATE(CSampleDoc)
public:
    const CStringArray& Lines() const { return m_lines; }
    int MarkedLine() const { return m_nMarked; }
    // Marks line nLine (0 the first); a number outside the text changes nothing.
    void MarkLine(int nLine);

    BOOL OnNewDocument() override;
    void DeleteContents() override;
    // Loads the file's lines (CR LF or LF); storing is not offered.
    void Serialize(CArchive& ar) override;

protected:
    void OnMark();
    void OnUpdateMark(CCmdUI* pCmdUI);
    void OnGotoLine();

    CStringArray m_lines;
    int m_nMarked { -1 };

    DECLARE_MESSAGE_MAP()
};
