/* ZELCOPY: puts the files of installed applications in place, deletes them,
 * and remembers which files belong to which application. What cannot be done
 * at once is staged for the updater that runs at the next start of the machine.
 *
 * Every export returns 0 on success or one of the ZC_ codes below; nothing is
 * shown and nothing is logged. Paths are NUL-terminated ANSI texts of at most
 * 255 characters and may begin with "[SETTING]", the value of an environment
 * setting. */
#ifndef ZELCOPY_H
#define ZELCOPY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The flags word (only the low 16 bits are used). */
#define CF_STAGE 0x0001L         /* stage even when it could be done now */
#define CF_AUTOUPDATE 0x0010L    /* the file takes part in ZELUPDATEAPP */
#define CF_BACKUP 0x0020L        /* ZELUPDATEAPP backs the installed file up */
#define CF_SETREADONLY 0x0100L
#define CF_CLEARREADONLY 0x0200L /* ignored with CF_SETREADONLY */
#define CF_SETHIDDEN 0x0400L
#define CF_CLEARHIDDEN 0x0800L   /* ignored with CF_SETHIDDEN */
#define CF_SETSYSTEM 0x1000L
#define CF_CLEARSYSTEM 0x2000L   /* ignored with CF_SETSYSTEM */
#define CF_CLEARARCHIVE 0x4000L  /* without it the archive attribute is set */

/* Result codes. */
#define ZC_OK 0
#define ZC_ERR_COPYTOSTAGE 1      /* a file could not be copied into the stage */
#define ZC_ERR_STAGEPATH 2        /* a stage path could not be expanded */
#define ZC_ERR_CREATESTAGE 3      /* the stage directory could not be created */
#define ZC_ERR_UPDATERPATH 4      /* the updater's source could not be expanded */
#define ZC_ERR_COPYUPDATER 5      /* the updater could not be put into the stage */
#define ZC_ERR_DELETELOG 6        /* the emptied stage log could not be deleted */
#define ZC_ERR_WRITELOG 7         /* the stage log could not be written */
#define ZC_ERR_BACKUP 10          /* ZELUPDATEAPP: a backup copy failed */
#define ZC_ERR_NOFREENAME 13      /* no unused numbered name is left */
#define ZC_ERR_UNKNOWNSETTING 14  /* a placeholder names an unknown setting */
#define ZC_ERR_TOOLONG 15         /* an expanded path does not fit in 256 */
#define ZC_ERR_INIFILE 16         /* the setting "INIFILE" could not be read */
#define ZC_ERR_OPENREGISTRY 17    /* the registry profile could not be opened */
#define ZC_ERR_READREGISTRY 18    /* the registry could not be read */
#define ZC_ERR_WRITEREGISTRY 19   /* the registry could not be written */
#define ZC_ERR_SOURCE 20          /* unusable source path */
#define ZC_ERR_DEST 21            /* unusable destination, or file to delete */
#define ZC_ERR_NOMEMORY 22
#define ZC_ERR_ENVVERSION 23      /* the environment library is not "2.00" */
#define ZC_ERR_BUFFERSMALL 50     /* the caller's buffer is too small */

/* Called once per file before it is worked on: the number of files left,
 * this one included, and the path being worked on. */
typedef void (*ZELCOPYCALLBACK)(int16_t sFilesLeft, const char* pszPath);

/* What ZELQUERYAPPFILES writes into the caller's buffer: the list head, then
 * sNumFiles records, then the strings they point to. The buffer must be
 * aligned for a pointer. Size needed: offsetof(APPFILESASSOCLIST, afaFiles)
 * + strlen(application) + 1, plus for every file sizeof(APPFILEASSOC) +
 * strlen(source) + 1 + strlen(destination) + 1 (expanded paths). */
typedef struct _APPFILEASSOC {
    char* szSource;
    char* szDest;
    int16_t bAutoUpdate; /* 1 when the file has CF_AUTOUPDATE */
} APPFILEASSOC;

typedef struct _APPFILESASSOCLIST {
    char* szApp;
    int16_t sNumFiles;
    APPFILEASSOC afaFiles[1]; /* sNumFiles records */
} APPFILESASSOCLIST;

/* Copying. psErrorAt (may be null) receives -1, or the index of the file that
 * ended the call with an error. A null or empty application registers
 * nothing. */
uint16_t ZELCOPY(const char* szSource, const char* szDest, int32_t lFlags, const char* szApplication);
uint16_t ZELCOPYMULTIPLE(int16_t sNumFiles, const char* const* ppszSource, const char* const* ppszDest,
                         const int32_t* plFlags, int16_t* psErrorAt, const char* pszApp,
                         ZELCOPYCALLBACK pfnCallback);

/* Deleting. With an application, a file that another application registers
 * is kept; it is unregistered for this application in any case. */
uint16_t ZELDELETE(const char* szSource, int32_t lFlags, const char* szApplication);
uint16_t ZELDELETEMULTIPLE(int16_t sNumFiles, const char* const* ppszSource, const int32_t* plFlags,
                           int16_t* psErrorAt, const char* pszApp, ZELCOPYCALLBACK pfnCallback);
uint16_t ZELDELETEALL(const char* szApplication, int32_t lFlags);
uint16_t ZELDELETEALLCALLBACK(const char* pszApp, int32_t lFlags, ZELCOPYCALLBACK pfnCallback);

/* The application-file registry. */
uint16_t ZELASSOCIATEAPPFILE(const char* szApplication, const char* szSource, const char* szDest, int32_t lFlags);
uint16_t ZELASSOCIATEAPPFILEMULTIPLE(const char* pszApp, int16_t sNumFiles, const char* const* ppszSource,
                                     const char* const* ppszDest, const int32_t* plFlags, int16_t* psErrorAt,
                                     ZELCOPYCALLBACK pfnCallback);
uint16_t ZELREMOVEAPPFILE(const char* szApplication, const char* szDest);
uint16_t ZELREMOVEAPPFILEMULTIPLE(const char* pszApp, int16_t sNumFiles, const char* const* ppszDest,
                                  int16_t* psErrorAt, ZELCOPYCALLBACK pfnCallback);

/* Non-zero while the registry has changed since the last ZELRESETCHANGEFLAG. */
uint16_t ZELSOMETHINGCHANGED(void);
uint16_t ZELRESETCHANGEFLAG(void);

/* The registered application names, each NUL-terminated, ending with an empty
 * name. *usBufSize: in, the buffer's size; out, the size of the list. A null
 * buffer asks for the size only. */
uint16_t ZELQUERYAPPNAMES(char* cBuffer, uint16_t* usBufSize);
/* An application's files with expanded paths. *usBufSize: in, the buffer's
 * size; out, the size needed. A null buffer asks for the size only; a smaller
 * buffer gives ZC_ERR_BUFFERSMALL and is left untouched. */
uint16_t ZELQUERYAPPFILES(const char* szApp, APPFILESASSOCLIST* afalBuffer, uint16_t* usBufSize);

/* Stages the application's CF_AUTOUPDATE files whose sources differ from the
 * installed files in last-write date or size. */
uint16_t ZELUPDATEAPP(const char* szApp);

int16_t WEP(int16_t nParameter);

#ifdef __cplusplus
}
#endif

#endif
