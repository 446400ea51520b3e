// CPreviewDC: a DC that draws a printed page on the screen: the program's
// mapping, fonts and measurements are the printer's, and what it draws is
// scaled onto a page rectangle of a screen DC.
#pragma once

#include "mfc/dc.h"

class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    // The printer whose attributes the page has (borrowed).
    explicit CPreviewDC(HDC hPrinterDC);
    ~CPreviewDC() override;

    // Draws into hOutput (borrowed), the printer's page filling `page`
    // (device units of hOutput).
    void SetOutputDC(HDC hOutput, const CRect& page);
    void ReleaseOutputDC();

    int SaveDC() override;
    BOOL RestoreDC(int nSavedDC) override;
    int GetDeviceCaps(int nIndex) const override;
    CFont* SelectObject(CFont* pFont) override;
    CGdiObject* SelectStockObject(int nIndex) override;
    int SetMapMode(int nMapMode) override;
    int GetMapMode() const override;
    CPoint SetWindowOrg(int x, int y) override;
    CPoint GetWindowOrg() const override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize GetWindowExt() const override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint GetViewportOrg() const override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize GetViewportExt() const override;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const override;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const override;
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const override;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const override;
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const override;

    using CDC::DPtoLP;
    using CDC::LPtoDP;
    using CDC::SelectObject;

private:
    // The output's mapping: the printer's, followed by the page's scale.
    void MatchMapping();

    HDC m_hAttribDC;
    CRect m_page;
};
