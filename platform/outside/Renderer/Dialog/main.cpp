// The renderer's message box, shown by a process of its own. The toolkit
// shows its dialog from a forked child; forked from the game, with its
// drawing and sound threads, the child may inherit a lock held by a thread
// it does not have (the sanitizers' allocator is one) and hang before the
// dialog shows. This program is started afresh and has no other threads.
//
//   RendererDialog WINDOW KIND CAPTION TEXT
//
// WINDOW is the X window the dialog stands over (0: none), KIND "error" or
// "information"; CAPTION and TEXT are UTF-8. The status is 0 once the player
// has closed the dialog, 1 when none could be shown, 2 for other arguments.

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <SDL2/SDL.h>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    char* end = nullptr;
    const unsigned long window = std::strtoul(argv[1], &end, 10);
    if (*argv[1] == '\0' || *end != '\0')
        return 2;
    const Uint32 kind = std::strcmp(argv[2], "error") == 0 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // The game's window, taken as a window of this program's, to stand over.
    SDL_Window* over = nullptr;
    if (window != 0 && SDL_Init(SDL_INIT_VIDEO) == 0)
        over = SDL_CreateWindowFrom(reinterpret_cast<void*>(static_cast<uintptr_t>(window)));
    const bool shown = SDL_ShowSimpleMessageBox(kind, argv[3], argv[4], over) == 0;
    // Ends at once: the game's window is the game's, not this program's to
    // take down as SDL_Quit would.
    ::_exit(shown ? 0 : 1);
}
