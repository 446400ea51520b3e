// Recording of drawing calls into Windows metafile records: a metafile DC
// keeps one recorder, which also numbers the objects the records name.
#pragma once

#include "gdi/metafile_format.h"
#include "win/gdi.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace gdi {

struct DeviceContext;

class MetafileRecorder {
public:
    // `dos_file` empty for a memory metafile.
    explicit MetafileRecorder(std::string dos_file);
    ~MetafileRecorder();
    MetafileRecorder(const MetafileRecorder&) = delete;
    MetafileRecorder& operator=(const MetafileRecorder&) = delete;

    void add(WORD function, const std::vector<WORD>& params);
    // The index of the object in the metafile's table, writing its creation
    // record the first time; -1 for an object no record can create.
    int slot_for(HGDIOBJ object);
    // A deleted object leaves the table (with a delete record).
    void forget(HGDIOBJ object);
    // The whole file: header, records and the end record.
    std::string finish();
    const std::string& file() const { return m_file; }

private:
    std::string m_file;
    std::string m_records;
    std::vector<HGDIOBJ> m_slots; // 0 = free
    WORD m_objects { 0 };
    DWORD m_max_record { 0 };
};

// DeleteObject of an object some metafile being recorded holds.
void forget_in_recorders(HGDIOBJ object);

// When the DC records, writes the record and answers true; the caller then
// returns without drawing.
bool record(DeviceContext& dc, WORD function, std::initializer_list<WORD> params);
bool record(DeviceContext& dc, WORD function, const std::vector<WORD>& params);

// Parameter words of a byte string, padded to a whole word.
void append_bytes(std::vector<WORD>& params, const void* bytes, std::size_t count);
inline WORD lo(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
inline WORD hi(DWORD v) { return static_cast<WORD>(v >> 16); }
inline WORD w(int v) { return static_cast<WORD>(v); }

} // namespace gdi
