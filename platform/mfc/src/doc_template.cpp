// CDocTemplate and CSingleDocTemplate: making a document and its frame,
// the template's strings, and opening a file into the one document there is.
#include "mfc/doc_template.h"

#include "mfc/document.h"
#include "mfc/frame_wnd.h"
#include "mfc/wait_cursor.h"
#include "mfc/win_app.h"

// Builds a document, its frame and view from runtime classes, and opens a file or an empty
// document in them. For the single-document template m_pOnlyDoc is the whole list: AddDocument
// sets it, RemoveDocument clears it, and the base class's loops walk it through the position
// calls. OpenDocumentFile reuses the document and the main frame when they exist and makes them
// otherwise, then fills the document and updates the views last, so that they first show finished
// contents.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
    m_strDocStrings.LoadString(nIDResource);
}

// The parts are separated by line feeds and counted from 0. With "A\nB\nC" and index 1, the loop
// cuts the rest to "B\nC" and Left gives "B". A part that is missing or empty gives FALSE and an
// empty string.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    CString rest = m_strDocStrings;
    for (int i = 0; i < index; ++i) {
        int end = rest.Find('\n');
        if (end < 0)
            return FALSE;
        rest = rest.Mid(end + 1);
    }
    int end = rest.Find('\n');
    rString = end < 0 ? rest : rest.Left(end);
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }
void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* made = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* pDoc = dynamic_cast<CDocument*>(made);
    if (!pDoc) {
        // An object of some other class is freed; deleting null does nothing.
        delete made;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The frame gets this while its window is being made, and creates the view from it and joins
    // it to the document.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* made = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* pFrame = dynamic_cast<CFrameWnd*>(made);
    if (!pFrame) {
        delete made;
        return nullptr;
    }
    // A frame that fails to be made has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // GetNextDoc moves the position on before the document is closed, so the loop does not depend
    // on a document that may delete itself.
    POSITION pos = GetFirstDocPosition();
    while (pos)
        GetNextDoc(pos)->OnCloseDocument();
}

// Stops at the first document that refuses; those saved before it stay saved.
BOOL CDocTemplate::SaveAllModified() {
    POSITION pos = GetFirstDocPosition();
    while (pos)
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    return TRUE;
}

// ---- the single-document template --------------------------------------------------

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    if (m_pOnlyDoc) {
        // Closing deletes the document only with this flag on, and once the template is gone
        // nobody else would.
        m_pOnlyDoc->m_bAutoDelete = TRUE;
        m_pOnlyDoc->OnCloseDocument();
    }
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const { return m_pOnlyDoc ? BEFORE_START_POSITION : nullptr; }

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
    // Gives the document once and ends the walk by setting the position to null; any other
    // position gives null.
    CDocument* pDoc = rPos == BEFORE_START_POSITION ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    // The removal of another document must not make the template forget the current one.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (!GetDocString(title, docName))
        title = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(title);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDocument = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    bool bCreated = false;
    if (pDocument) {
        // A refusal leaves before anything has been changed.
        if (!pDocument->SaveModified())
            return nullptr;
        pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    } else {
        pDocument = CreateNewDocument();
        if (!pDocument) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return nullptr;
        }
        bCreated = true;
    }
    // Reached with an existing document too, when the main window is not a CFrameWnd.
    if (!pFrame) {
        // With the flag left on, a failing frame's last view could delete the document, and the
        // delete below would free it a second time.
        const BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE; // a frame that fails takes its views, not the document
        pFrame = CreateNewFrame(pDocument, nullptr);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (!pFrame) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            if (bCreated)
                delete pDocument;
            return nullptr;
        }
    }
    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            if (bCreated)
                pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        const BOOL bWasModified = pDocument->IsModified();
        // Cleared first so that, after a failed open, the flag tells whether the attempt touched
        // the contents.
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            // The failure was reported. A new window goes; the window there
            // stays, without what the open undid.
            if (bCreated) {
                pFrame->DestroyWindow();
            } else if (!pDocument->IsModified()) {
                // The contents were not touched, so the earlier state is put back and unsaved
                // changes still count.
                pDocument->SetModifiedFlag(bWasModified);
            } else {
                // The old contents are lost or half replaced, so the window goes on with a new,
                // untitled document.
                SetDefaultTitle(pDocument);
                pDocument->OnNewDocument();
            }
            return nullptr;
        }
        // Set only after success, so a failed open does not give the document the new path.
        pDocument->SetPathName(lpszPathName);
    }
    CWinApp* pApp = AfxGetApp();
    // Set before the views' first update, so that code running there already finds the main
    // window.
    if (bCreated && pApp && !pApp->m_pMainWnd)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
