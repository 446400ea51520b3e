/* The book-access library: opens compiled books and bookshelf search indexes,
 * positions in them, reads their records, converts texts and searches.
 * The model (positions, what each call leaves behind, search semantics) and
 * the file formats are described in platform/librane/README.md. */
#ifndef LIBRANE_H
#define LIBRANE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- handles and results ---------------------------------------------- */

typedef uint32_t LBRSESSION; /* from LbrInit; 0 is never a session */
typedef uint32_t LBRDOC;     /* from LbrOpenBook or LbrOpenIndex; 0 is never a document */
typedef uint32_t LBRRESULTS; /* from LbrRunSearch; 0 is never a result set */
typedef int16_t LBRRC;       /* 0 done, 1 absent or no more, else a failure */

/* General results. Failures are negative, in the classes the engine maps:
 * -12000..-12099 the book file, -12100..-12199 conversion and other,
 * -12101/-12102 memory, -12200..-12299 use of the library,
 * -12003/-12105/-12301/-12302 no room. */
#define LBR_OK 0
#define LBR_NONE 1 /* absent, no such topic/label/id, end of topic, no hit */
#define LBR_NOTFOUND 12004 /* LbrOpenBook/LbrOpenIndex: the file does not exist */

#define LBR_E_FORMAT (-12001)     /* not a book, or a damaged header or table */
#define LBR_E_VERSION (-12002)    /* a book format version this library cannot read */
#define LBR_E_NOROOM (-12003)     /* too many open documents or sessions */
#define LBR_E_READ (-12005)       /* the file could not be read (I/O error, truncated) */
#define LBR_E_NOMEMORY (-12101)   /* an allocation failed */
#define LBR_E_CONVERT (-12150)    /* a text could not be converted */
#define LBR_E_CODEPAGE (-12151)   /* LbrInit: unknown code page */
#define LBR_E_HANDLE (-12201)     /* unknown session, document or result set */
#define LBR_E_ARGUMENT (-12202)   /* a null pointer or a value out of range */
#define LBR_E_POSITION (-12203)   /* a position block of another document, or damaged */
#define LBR_E_NOTINDEX (-12204)   /* an index call on a book, or a book call on an index */
#define LBR_E_TOPIC (-12205)      /* the call needs a current topic (after LbrGoToTopic) */

/* LbrOpenIndex results: opened, but the bookshelf must rebuild its flags. */
#define LBR_INDEX_STALE (-201)    /* a book of the index is newer than the index */
#define LBR_INDEX_MISSING (-202)  /* a book of the index no longer exists */
#define LBR_INDEX_CHANGED (-211)  /* a book of the index was rebuilt (new identification) */
/* LbrOpenIndex results: not usable. */
#define LBR_INDEX_FORMAT (-203)   /* damaged index file */
#define LBR_INDEX_VERSION (-204)  /* an index format this library cannot read */
#define LBR_INDEX_NOTINDEX (-205) /* the file is a book, not an index */
#define LBR_INDEX_READ (-206)     /* the file could not be read (I/O error, truncated) */
#define LBR_INDEX_MODE (-207)     /* mode other than 'Y' or 'N' */
#define LBR_INDEX_EMPTY (-208)    /* an index of no books */

/* Search results (positive). 0 = the search ran (the hit count may be 0). */
#define LBR_S_BOOK 12001          /* bad document for a search */
#define LBR_S_NOMEMORY 12101
#define LBR_S_TOOMANY 12102       /* too many results */
#define LBR_S_FAILED 12110        /* the search could not run (damaged word index) */
#define LBR_S_SYNTAX 12201        /* malformed request */
#define LBR_S_PARENS 12205        /* unbalanced parentheses */
#define LBR_S_QUOTES 12206        /* unbalanced quotes */
#define LBR_S_OPERAND 12207       /* an operator without its operand */
#define LBR_S_WILDCARD 12208      /* a word of wildcards only */
#define LBR_S_TOOLONG 12209       /* request longer than 255 units */
#define LBR_S_EMPTY 12211         /* no word in the request */
#define LBR_S_OPTIONS 12215       /* unknown match type or no scope */
#define LBR_S_WORDLONG 12224      /* a word longer than 63 units */

/* ---- sizes of the caller's buffers -------------------------------------- */

#define LBR_RECORD_UNITS 256      /* LbrReadRecord: count unit, <= 254 units, NUL */
#define LBR_VALUE_UNITS 256       /* LbrFindTag(From): value units and NUL */
#define LBR_POSITION_BYTES 24     /* LbrSavePosition / LbrRestorePosition */
#define LBR_HITDATA_BYTES 256     /* LbrReadData */
#define LBR_BOOKID_UNITS 18       /* LbrGetBookId: "MM/DD/YY HH:MM:SS" and NUL */
#define LBR_INDEXNAME_UNITS 20    /* LbrGetIndexName: <= 19 units and NUL */
#define LBR_FETCH_BYTES 4096      /* LbrFetchSearchResults result buffer */
#define LBR_FLAGS_BYTES 256       /* LbrFetchSearchResults flag string */
#define LBR_PROPERTY_SLOTS 10     /* LbrGetBookProperties table, slots 1..9 used */

/* Scope bits, match types and orders of a search. */
#define LBR_SCOPE_INDEXED 0x02    /* "SI" indexed-word records */
#define LBR_SCOPE_TITLES 0x04     /* "ST" topic titles */
#define LBR_SCOPE_TEXT 0x08       /* text records */
#define LBR_MATCH_CASE 1          /* whole word, case-sensitive */
#define LBR_MATCH_EXACT 2         /* whole word, any case */
#define LBR_MATCH_FUZZY 3         /* any case, accents ignored, endings tolerated */
#define LBR_ORDER_BOOK 0          /* results in book order */
#define LBR_ORDER_IMPORTANCE 1    /* results by hits per topic, then book order */

/* The 18-byte query block of LbrRunSearch. */
typedef struct LBRQUERY {
    const uint16_t* text;  /* book text, NUL-terminated */
    uint16_t word;         /* 0 */
    uint32_t value;        /* 0 */
    uint8_t match;         /* LBR_MATCH_... */
    uint8_t scope;         /* LBR_SCOPE_... bits */
    uint8_t order;         /* LBR_ORDER_... */
    uint8_t library;       /* not used */
    uint8_t libraryWord;   /* not used */
    uint8_t unused;
    uint16_t reserved;     /* 0 */
} LBRQUERY;

/* The 6-byte option block of LbrRunSearch (both 0; not used). */
typedef struct LBROPTIONS {
    uint16_t word;
    uint32_t value;
} LBROPTIONS;

/* The request block of LbrRunIndexSearch. */
typedef struct LBRINDEXQUERY {
    const uint16_t* text;  /* book text, NUL-terminated */
    uint16_t word;         /* not used */
    uint32_t value;        /* not used */
    uint8_t match;         /* LBR_MATCH_... */
    uint8_t scope;         /* LBR_SCOPE_... bits; 0 = all three */
    uint8_t unused;
    uint8_t option4;       /* not used */
    uint8_t option3;       /* not used */
} LBRINDEXQUERY;

/* The book set of LbrRunIndexSearch (book-set kind 2). Paths are ANSI DOS
 * paths. */
typedef struct LBRBOOKNODE {     /* a book outside the index */
    uint16_t unused;
    const char* path;
    uint16_t ordinal;            /* the entry number written to the hit array */
    const struct LBRBOOKNODE* next;
} LBRBOOKNODE;

typedef struct LBRINDEXPART {    /* books inside the bookshelf's search index */
    const char* indexPath;
    uint16_t count;              /* chosen index books */
    const uint8_t* topicMap;     /* null = every topic; topic t: bit 128 >> (t % 8) of byte t / 8,
                                    a bit for every topic of the index */
    const uint16_t* ordinals;    /* elements 1..count: the chosen books' entry numbers */
    const char* const* paths;    /* elements 1..count, parallel; may be null, as may each path */
} LBRINDEXPART;

typedef struct LBRBOOKSET {
    uint16_t outsideCount;
    const LBRBOOKNODE* outside;  /* chain of outsideCount nodes */
    uint16_t unused;
    uint16_t insideCount;
    const LBRINDEXPART* index;   /* null when no book is in the index */
} LBRBOOKSET;

#define LBR_BOOKSET_KIND 2

/* ---- sessions and texts -------------------------------------------------- */

/* version: 1000 (book window) or 200 (bookshelf); codePage: the caller's
 * single-byte code page (the keyboard code page); tables: the code-page
 * table path pattern (accepted, not needed). */
LBRRC LbrInit(uint16_t version, uint16_t codePage, const char* tables, uint16_t reserved1,
              uint16_t reserved2, LBRSESSION* session);
LBRRC LbrTerminate(LBRSESSION session);
LBRRC LbrSetSearchChars(LBRSESSION session, const char* andText, const char* orText,
                        const char* notText);

/* Text in the caller's code page to book text and back; out holds as many
 * units (bytes) as the input has characters (units), and the NUL. */
LBRRC LbrToBookText(LBRSESSION session, uint16_t* out, const char* text);
LBRRC LbrFromBookText(LBRSESSION session, char* out, const uint16_t* text);
uint16_t LbrMapChar(LBRSESSION session, uint16_t unit);
int16_t LbrCompareText(LBRSESSION session, const uint16_t* a, const uint16_t* b, uint16_t n);

/* ---- documents ------------------------------------------------------------ */

LBRRC LbrOpenBook(LBRSESSION session, const char* path, LBRDOC* doc);
/* mode 'Y': check the index against its books, count, words; 'N': read topics. */
LBRRC LbrOpenIndex(LBRSESSION session, const char* path, uint16_t mode, LBRDOC* doc);
LBRRC LbrCloseBook(LBRDOC doc);
LBRRC LbrGetBookId(LBRDOC doc, uint16_t* id);
LBRRC LbrGetIndexName(LBRDOC doc, uint16_t* name);
/* Slots 1..9 (slot 0 null): build version, short title, title, restriction
 * 1, restriction 2, publication date, authors, document number, book date.
 * ANSI texts in the session's code page, valid until LbrCloseBook. */
const char* const* LbrGetBookProperties(LBRDOC doc);

/* ---- positioning ------------------------------------------------------------ */

LBRRC LbrGoToTopic(LBRDOC doc, uint16_t topic);
LBRRC LbrGoToTopicEntry(LBRDOC doc, uint16_t topic);
LBRRC LbrGoToLabel(LBRDOC doc, const uint16_t* label);
LBRRC LbrGoToId(LBRDOC doc, const uint16_t* id);
LBRRC LbrSeekRecord(LBRDOC doc, uint16_t record);
LBRRC LbrGoToOrdinal(LBRDOC doc, uint16_t ordinal);
LBRRC LbrAdvance(LBRDOC doc);
LBRRC LbrPreviousRecord(LBRDOC doc);
LBRRC LbrGoToEnd(LBRDOC doc);
int32_t LbrGetRecordNumber(LBRDOC doc);
int32_t LbrGetOrdinal(LBRDOC doc);
int32_t LbrGetTopicNumber(LBRDOC doc);
LBRRC LbrSavePosition(LBRDOC doc, uint8_t* position);
LBRRC LbrRestorePosition(LBRDOC doc, const uint8_t* position);
/* The project's own: 1 when the document stands where a block made by
   LbrSavePosition says (topic, p, the last record) with no result set noted
   for that record, so that restoring it would change nothing; else 0. The
   block's check sum is not looked at. */
int32_t LbrIsAtPosition(LBRDOC doc, const uint8_t* position);

/* ---- reading ------------------------------------------------------------------ */

/* context: 0 or a result set (then hit data is kept for LbrReadData). */
LBRRC LbrReadRecord(LBRDOC doc, uint32_t context, uint16_t* record, uint16_t flag);
/* The project's own narrow read: the same record, the same checks and the
   same move, with one byte a unit (book units are 0..255): record[0] = c,
   record[1..c] the units, record[c+1] = 0, in LBR_RECORD_UNITS bytes. */
LBRRC LbrReadRecordBytes(LBRDOC doc, uint32_t context, uint8_t* record);
/* The project's own run of narrow reads: record after record as
   LbrReadRecordBytes(doc, 0, ...) reads them (the same checks and the same
   move for each), each written right after the one before into `buffer` as
   its count, its units one a byte and a NUL (count + 2 bytes), until
   `wanted` have been read or fewer than LBR_RECORD_UNITS of the `size`
   bytes are left.
   *read gives how many were read. LBR_OK when it stopped so, else the result
   of the read that stopped it (LBR_NONE at the topic's end). */
LBRRC LbrReadRecordsBytes(LBRDOC doc, uint8_t* buffer, uint32_t size, uint16_t wanted, uint16_t* read);
/* The same run, which also gives where each record read starts in `buffer`:
   starts[k] for the k-th (from 0) and starts[*read] where the next would
   start (`starts` has room for wanted + 1). */
LBRRC LbrReadRecordsBytesAt(LBRDOC doc, uint8_t* buffer, uint32_t size, uint16_t wanted, uint16_t* read,
                            uint32_t* starts);
/* The project's own: the same run, and ordinals[i] (room for `wanted`) is
   what LbrGetOrdinal gives right after record i of the run is read. */
LBRRC LbrReadRecordsOrdinals(LBRDOC doc, uint8_t* buffer, uint32_t size, uint16_t wanted, int32_t* ordinals,
                             uint16_t* read);
LBRRC LbrReadData(LBRDOC doc, LBRRESULTS results, uint8_t* data, uint16_t reserved);
LBRRC LbrFindTag(LBRDOC doc, uint32_t context, const char* tag, uint16_t* value, uint16_t flag);
LBRRC LbrFindTagFrom(LBRDOC doc, uint32_t context, const char* tag, uint16_t* value);
/* The project's own: moves the document to the place a read of record
   `record` (1..n) of topic `topic` leaves (p = record, that record the last
   read, no result set noted: what LbrRestorePosition of a block saved there
   gives) and, when `position` is not null, saves that place into it as
   LbrSavePosition does. 1 when there is no such topic or record (nothing
   changes). */
LBRRC LbrSetReadPosition(LBRDOC doc, uint16_t topic, uint32_t record, uint8_t* position);

/* ---- search ---------------------------------------------------------------------- */

LBRRC LbrRunSearch(LBRDOC doc, const LBRQUERY* query, const LBROPTIONS* options,
                   uint16_t reserved, uint16_t* hitCount, LBRRESULTS* results, uint16_t zero1,
                   uint16_t zero2, uint16_t zero3, uint16_t zero4, void* out1, void* out2);
/* Words of the book (or index) that fit the query word at the caret (units
 * from 1): records {n, n units, 0} in buffer, *count of them; flags[0] = the
 * query's length L, flags[k] != 0 for the positions of the looked-up word. */
LBRRC LbrFetchSearchResults(LBRDOC doc, const uint16_t* query, uint16_t caret, uint16_t fetchFlag,
                            uint16_t* count, uint16_t* buffer, uint8_t* flags);
LBRRC LbrFreeSearchResults(LBRDOC doc, LBRRESULTS results);
LBRRC LbrFindNextHit(LBRDOC doc, LBRRESULTS results, uint16_t reserved);
LBRRC LbrFindPreviousHit(LBRDOC doc, LBRRESULTS results, uint16_t reserved);
LBRRC LbrGoToHit(LBRDOC doc, LBRRESULTS results, uint16_t first, uint16_t flag);
LBRRC LbrGetHitLocation(LBRDOC doc, LBRRESULTS results, uint16_t reserved, uint16_t* location,
                        uint16_t* hits);
/* Searches many books at once; writes the entry numbers of the books with
 * hits (most hits first) to hitArray and their number to *hitCount; out1,
 * when not null, is a uint32_t array that receives each of those books' hits
 * (parallel to hitArray). out2 is not used. */
LBRRC LbrRunIndexSearch(LBRSESSION session, const LBRINDEXQUERY* query, uint16_t value,
                        uint16_t setKind, const LBRBOOKSET* set, uint16_t* hitCount,
                        uint16_t* hitArray, void* out1, void* out2);

#ifdef __cplusplus
}
#endif

#endif
