// The root of every install-group object: identity (class name and serial
// number) and the one event channel, KitBase::Events(), through which all
// install-group code reports progress, output, errors and traces.
#pragma once

#include "kit/event_handler.h"

#include "win/types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// Kit message numbers (texts in the message file).
enum : WORD {
    KB_METHOD_UNDEFINED = 750,
    KB_FILE_NOT_FOUND = 751,
    KB_FILE_CANT_OPEN = 752,
    KB_EXCESS_MSG_ARGS = 753,
    KB_UNEXPECTED_DDT = 754,
    KB_BAD_INTERNAL_ARG = 755,
    KB_FILE_COPY_ERROR = 756,
    KB_FILE_NOT_CHANGED = 757,
    KB_NO_PREVIOUS_GREP = 758,
};

// Trace message numbers (category ECAT_DEBUG).
enum : WORD {
    KDM_OBJCTOR = 900,
    KDM_OBJDTOR = 901,
    KDM_BASECTOR = 902,
    KDM_BASEDTOR = 903,
    KDM_FUNCCALL = 904,
    KDM_FUNCCALL_LINK = 905,
    KDM_FUNCCALL_CURRENT = 906,
    KDM_FUNCCALL_INSLINE = 907,
    KDM_READFILE_LINESREAD = 908,
    KDM_OBJCTOR_2 = 909,
    KDM_BINARYOP = 910,
};

// Insert codes of the message form of SigEvent, each followed in the
// argument list by what it consumes.
enum ddt_t : WORD {
    dat_objid = 0,   // nothing: the signalling object's ObjId
    dat_pchar = 1,   // a text
    dat_long = 2,    // a 32-bit signed value
    dat_ulong = 3,   // a 32-bit value, written signed
    dat_catnext = 4, // nothing: joins the next insert to the previous with "|"
    dat_void = 5,
    dat_ellip = 6,
    dat_seeit = 7,
    dat_char = 8, // one character
};

constexpr std::size_t KB_MAXARGS = 10;
constexpr std::size_t KB_MAXARGLENG = 100;
constexpr std::size_t KB_MAXOBJIDLENG = 50;
constexpr std::size_t BuffLength = 300;

using PFTERMINATE = void (*)();

// One argument of the message form: an insert code, a number or a text.
// Codes and numbers are any integer or enum of at most 32 bits; texts are
// character pointers (a null one is a hard fail where a text is read).
struct KitArg {
    enum class Kind { number, text };
    Kind kind { Kind::number };
    std::int32_t number { 0 };
    const char* text { nullptr };

    template <typename T>
        requires((std::is_integral_v<T> || std::is_enum_v<T>) && !std::is_same_v<T, bool> && sizeof(T) <= 4)
    KitArg(T value)
        : number(static_cast<std::int32_t>(value)) { }
    KitArg(const char* value)
        : kind(Kind::text), text(value) { }
    KitArg(const unsigned char* value)
        : kind(Kind::text), text(reinterpret_cast<const char*>(value)) { }
    KitArg(std::nullptr_t)
        : kind(Kind::text) { }
};

class KitBase {
public:
    KitBase();
    KitBase(const KitBase&);
    KitBase& operator=(const KitBase&) { return *this; } // the identity stays
    virtual ~KitBase();

    virtual const char* GetClassName() const;
    // "[Class12]", at most KB_MAXOBJIDLENG - 1 characters, into the buffer.
    virtual char* ObjId(char* buffer) const;
    std::string ObjId() const;

    DWORD Id() const { return m_id; }

    // Text form: the text as it is; no component gate.
    WORD SigEvent(ecat_t category, WORD component, const char* text) const;
    // Control form: data of the given media; no component gate.
    WORD SigEvent(ecat_t category, WORD component, emedia_t media, WORD n, const void* data) const;
    // Message form: message `number` of the message file with `codes` insert
    // codes, each followed by what it consumes.
    template <typename N, typename... A>
        requires((std::is_integral_v<N> || std::is_enum_v<N>) && !std::is_same_v<N, emedia_t>)
    WORD SigEvent(ecat_t category, WORD component, N number, WORD codes, const A&... args) const {
        const std::array<KitArg, sizeof...(A)> list { KitArg(args)... };
        return SigEventArgs(category, component, static_cast<WORD>(number), codes, list.data(), list.size());
    }
    WORD SigEventArgs(ecat_t category, WORD component, WORD number, WORD codes, const KitArg* args,
                      std::size_t count) const;

    // The kit's one dispatcher, made on first use and shared by all users.
    static EventHandler& Events();
    static WORD SetHandler(ecat_t category, void* owner, PFHANDLER handler);
    static estate_t Enable(ecat_t category, estate_t state);
    static bool IsEnabled(ecat_t category);
    static WORD EnableComponentTrace(WORD component, estate_t state);
    static bool IsComponentTrace(WORD component);
    // Whether a trace of the component would be delivered at all. Inline:
    // while no component trace is on, it is one load, not a call.
    static bool Traced(WORD component) { return TracedComponents != 0 && TracedNow(component); }
    // How many component traces the dispatcher has on.
    static int TracedComponents;

    static bool TracedNow(WORD component);

    static PFTERMINATE SetTerminateHandler(PFTERMINATE handler);
    static void DefaultTerminateHandler();

    static const char* const ClassName;
    static DWORD NumObj;
    static WORD bHandlersInitialized;
    static const char* const MsgFile;
    static PFTERMINATE pfTerminateHandler;
    static HINSTANCE hInstance;

protected:
    // Takes the next running number, as a copy made now would: for an object
    // moved into the place of such a copy.
    void TakeNextNumber() { m_id = ++NumObj; }

private:
    void Register();

    DWORD m_id { 0 };
};
