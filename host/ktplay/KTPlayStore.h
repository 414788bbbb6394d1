#pragma once
#include <string>

struct KTPlayState;

// The stand-in's accounts, scores and report count in one JSON file that
// lives across runs and that several players' apps share (scripts/play puts
// it beside the game server's data). Each operation of the stand-in holds
// the file's lock while it reads and writes, so two apps never lose each
// other's reports; the file is written beside its name and moved over it, so
// it is always whole. Without a file the state lives in memory only.
class KTPlayStore {
public:
    // While it lives the file is locked and the state holds what the file
    // holds; commit() writes the state back. Nested uses share the outer one.
    // A file that cannot be read as a store is logged and set aside as
    // "<file>.corrupt"; the store then starts empty.
    class Access {
    public:
        explicit Access(KTPlayState& state);
        ~Access();
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;
        // False, with a log line, when the file could not be written.
        bool commit();

    private:
        KTPlayState& _state;
        bool _counted = false;  // this access entered the store
        int _lock = -1;         // the outer access's locked file
    };

    // The state as JSON text, and back (false, with the reason, for a text
    // that is not a store; the state is then unchanged).
    static std::string toJson(const KTPlayState& state);
    static bool fromJson(const std::string& text, KTPlayState& state, std::string& reason);
};
