#include "SdlRawKeys.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/keysym.h>
#endif

namespace engine {

SDL_Keycode rawKeyPressOf(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg)
        return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.syswm.msg->subsystem == SDL_SYSWM_X11) {
        XEvent x = event.syswm.msg->msg.x11.event;
        if (x.type != KeyPress)
            return 0;
        switch (XLookupKeysym(&x.xkey, 0)) {
        case XK_BackSpace:
            return SDLK_BACKSPACE;
        case XK_Return:
            return SDLK_RETURN;
        case XK_KP_Enter:
            return SDLK_KP_ENTER;
        default:
            return 0;
        }
    }
#endif
    return 0;
}

} // namespace engine
