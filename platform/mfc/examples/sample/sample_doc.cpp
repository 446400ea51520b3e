// The sample's document: its lines, the mark moved by the Mark command and
// told to the views as a hint.
#include "sample_doc.h"

#include "sample_goto_dialog.h"
#include "sample_ids.h"

// Holds the text as an array of lines and the index of the marked one, filled from built-in lines
// or from a file. The Mark command and the Go To dialog both change the index and then send the
// views HINT_MARK. Both commands are enabled only while there are lines.
IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)

BEGIN_MESSAGE_MAP(CSampleDoc, CDocument)
    ON_COMMAND(ID_SAMPLE_MARK, OnMark)
    ON_UPDATE_COMMAND_UI(ID_SAMPLE_MARK, OnUpdateMark)
    ON_COMMAND(ID_SAMPLE_GOTO, OnGotoLine)
    ON_UPDATE_COMMAND_UI(ID_SAMPLE_GOTO, OnUpdateMark)
END_MESSAGE_MAP()

BOOL CSampleDoc::OnNewDocument() {
    // The base class calls DeleteContents(), so the lines are added to an empty array.
    if (!CDocument::OnNewDocument())
        return FALSE;
    static const char* const text[] = {
        "The sample document",      "shows how the pieces fit:", "a document with lines,",
        "a frame with two panes,",  "a tool bar and",           "a status bar.",
        "Printing gives two pages:", "the first half",           "and the second half",
        "of these lines.",          "Mark moves the mark",      "through the lines.",
    };
    for (const char* line : text)
        m_lines.Add(CString(line));
    return TRUE;
}

void CSampleDoc::DeleteContents() {
    m_lines.RemoveAll();
    m_nMarked = -1;
}

void CSampleDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        return;
    CString line;
    char chunk[256];
    // A line may span two chunks, so line keeps its text from one read to the next.
    for (UINT got; (got = ar.Read(chunk, sizeof chunk)) > 0;) {
        for (UINT i = 0; i < got; ++i) {
            if (chunk[i] == '\n') {
                m_lines.Add(line);
                line.Empty();
            } else if (chunk[i] != '\r') {
                line += chunk[i];
            }
        }
    }
    // Keeps a last line that has no line feed after it.
    if (!line.IsEmpty())
        m_lines.Add(line);
}

void CSampleDoc::OnMark() {
    // From -1 the first step gives 0; with 12 lines, 11 wraps to 0.
    m_nMarked = (m_nMarked + 1) % m_lines.GetSize();
    UpdateAllViews(nullptr, HINT_MARK);
}

void CSampleDoc::OnUpdateMark(CCmdUI* pCmdUI) { pCmdUI->Enable(m_lines.GetSize() > 0); }

void CSampleDoc::MarkLine(int nLine) {
    if (nLine < 0 || nLine >= m_lines.GetSize() || nLine == m_nMarked)
        return;
    m_nMarked = nLine;
    UpdateAllViews(nullptr, HINT_MARK);
}

// The dialog shows lines counted from 1.
void CSampleDoc::OnGotoLine() {
    CGotoLineDialog dialog;
    // Without a mark the dialog starts at 0; 0 comes back as -1, which MarkLine() ignores.
    dialog.m_nLine = m_nMarked + 1;
    if (dialog.DoModal() == IDOK)
        MarkLine(dialog.m_nLine - 1);
}
