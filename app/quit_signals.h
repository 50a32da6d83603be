#pragma once
// How the game answers the signals that would otherwise end it in the middle
// of a write or without its last save.

namespace taxi {

// A file-size limit (`ulimit -f`) is a full disk: the write that reaches it
// fails and is reported, instead of SIGXFSZ ending the game mid-file.
void treat_file_limit_as_full_disk();

// A closed terminal (SIGHUP) ends the window as SIGTERM and SIGINT do, which
// SDL turns into a quit: the settings are saved on the way out. Call once the
// window is open (SDL's handlers are in place by then).
void quit_window_on_hangup();

}  // namespace taxi
