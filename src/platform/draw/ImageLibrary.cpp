#include "platform/draw/ImageLibrary.h"

#include <SDL_image.h>

namespace rr {

SharedLibrary& ImageLibrary::Get() {
  static SharedLibrary library("libSDL2_image-2.0.so.0");
  return library;
}

}  // namespace rr

// Every function of SDL_image 2.6, in the header's order, forwarded to the library's own.
#define IMG(fn) RR_FORWARD(::rr::ImageLibrary::Get(), fn)

extern "C" {
const SDL_version* IMG_Linked_Version() { return IMG(IMG_Linked_Version)(); }
int IMG_Init(int flags) { return IMG(IMG_Init)(flags); }
void IMG_Quit() { return IMG(IMG_Quit)(); }
SDL_Surface* IMG_LoadTyped_RW(SDL_RWops* src, int freesrc, const char* type) {
  return IMG(IMG_LoadTyped_RW)(src, freesrc, type);
}
SDL_Surface* IMG_Load(const char* file) { return IMG(IMG_Load)(file); }
SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) { return IMG(IMG_Load_RW)(src, freesrc); }
SDL_Texture* IMG_LoadTexture(SDL_Renderer* renderer, const char* file) { return IMG(IMG_LoadTexture)(renderer, file); }
SDL_Texture* IMG_LoadTexture_RW(SDL_Renderer* renderer, SDL_RWops* src, int freesrc) {
  return IMG(IMG_LoadTexture_RW)(renderer, src, freesrc);
}
SDL_Texture* IMG_LoadTextureTyped_RW(SDL_Renderer* renderer, SDL_RWops* src, int freesrc, const char* type) {
  return IMG(IMG_LoadTextureTyped_RW)(renderer, src, freesrc, type);
}
int IMG_isAVIF(SDL_RWops* src) { return IMG(IMG_isAVIF)(src); }
int IMG_isICO(SDL_RWops* src) { return IMG(IMG_isICO)(src); }
int IMG_isCUR(SDL_RWops* src) { return IMG(IMG_isCUR)(src); }
int IMG_isBMP(SDL_RWops* src) { return IMG(IMG_isBMP)(src); }
int IMG_isGIF(SDL_RWops* src) { return IMG(IMG_isGIF)(src); }
int IMG_isJPG(SDL_RWops* src) { return IMG(IMG_isJPG)(src); }
int IMG_isJXL(SDL_RWops* src) { return IMG(IMG_isJXL)(src); }
int IMG_isLBM(SDL_RWops* src) { return IMG(IMG_isLBM)(src); }
int IMG_isPCX(SDL_RWops* src) { return IMG(IMG_isPCX)(src); }
int IMG_isPNG(SDL_RWops* src) { return IMG(IMG_isPNG)(src); }
int IMG_isPNM(SDL_RWops* src) { return IMG(IMG_isPNM)(src); }
int IMG_isSVG(SDL_RWops* src) { return IMG(IMG_isSVG)(src); }
int IMG_isQOI(SDL_RWops* src) { return IMG(IMG_isQOI)(src); }
int IMG_isTIF(SDL_RWops* src) { return IMG(IMG_isTIF)(src); }
int IMG_isXCF(SDL_RWops* src) { return IMG(IMG_isXCF)(src); }
int IMG_isXPM(SDL_RWops* src) { return IMG(IMG_isXPM)(src); }
int IMG_isXV(SDL_RWops* src) { return IMG(IMG_isXV)(src); }
int IMG_isWEBP(SDL_RWops* src) { return IMG(IMG_isWEBP)(src); }
SDL_Surface* IMG_LoadAVIF_RW(SDL_RWops* src) { return IMG(IMG_LoadAVIF_RW)(src); }
SDL_Surface* IMG_LoadICO_RW(SDL_RWops* src) { return IMG(IMG_LoadICO_RW)(src); }
SDL_Surface* IMG_LoadCUR_RW(SDL_RWops* src) { return IMG(IMG_LoadCUR_RW)(src); }
SDL_Surface* IMG_LoadBMP_RW(SDL_RWops* src) { return IMG(IMG_LoadBMP_RW)(src); }
SDL_Surface* IMG_LoadGIF_RW(SDL_RWops* src) { return IMG(IMG_LoadGIF_RW)(src); }
SDL_Surface* IMG_LoadJPG_RW(SDL_RWops* src) { return IMG(IMG_LoadJPG_RW)(src); }
SDL_Surface* IMG_LoadJXL_RW(SDL_RWops* src) { return IMG(IMG_LoadJXL_RW)(src); }
SDL_Surface* IMG_LoadLBM_RW(SDL_RWops* src) { return IMG(IMG_LoadLBM_RW)(src); }
SDL_Surface* IMG_LoadPCX_RW(SDL_RWops* src) { return IMG(IMG_LoadPCX_RW)(src); }
SDL_Surface* IMG_LoadPNG_RW(SDL_RWops* src) { return IMG(IMG_LoadPNG_RW)(src); }
SDL_Surface* IMG_LoadPNM_RW(SDL_RWops* src) { return IMG(IMG_LoadPNM_RW)(src); }
SDL_Surface* IMG_LoadSVG_RW(SDL_RWops* src) { return IMG(IMG_LoadSVG_RW)(src); }
SDL_Surface* IMG_LoadQOI_RW(SDL_RWops* src) { return IMG(IMG_LoadQOI_RW)(src); }
SDL_Surface* IMG_LoadTGA_RW(SDL_RWops* src) { return IMG(IMG_LoadTGA_RW)(src); }
SDL_Surface* IMG_LoadTIF_RW(SDL_RWops* src) { return IMG(IMG_LoadTIF_RW)(src); }
SDL_Surface* IMG_LoadXCF_RW(SDL_RWops* src) { return IMG(IMG_LoadXCF_RW)(src); }
SDL_Surface* IMG_LoadXPM_RW(SDL_RWops* src) { return IMG(IMG_LoadXPM_RW)(src); }
SDL_Surface* IMG_LoadXV_RW(SDL_RWops* src) { return IMG(IMG_LoadXV_RW)(src); }
SDL_Surface* IMG_LoadWEBP_RW(SDL_RWops* src) { return IMG(IMG_LoadWEBP_RW)(src); }
SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
  return IMG(IMG_LoadSizedSVG_RW)(src, width, height);
}
SDL_Surface* IMG_ReadXPMFromArray(char** xpm) { return IMG(IMG_ReadXPMFromArray)(xpm); }
SDL_Surface* IMG_ReadXPMFromArrayToRGB888(char** xpm) { return IMG(IMG_ReadXPMFromArrayToRGB888)(xpm); }
int IMG_SavePNG(SDL_Surface* surface, const char* file) { return IMG(IMG_SavePNG)(surface, file); }
int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst) {
  return IMG(IMG_SavePNG_RW)(surface, dst, freedst);
}
int IMG_SaveJPG(SDL_Surface* surface, const char* file, int quality) {
  return IMG(IMG_SaveJPG)(surface, file, quality);
}
int IMG_SaveJPG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst, int quality) {
  return IMG(IMG_SaveJPG_RW)(surface, dst, freedst, quality);
}
IMG_Animation* IMG_LoadAnimation(const char* file) { return IMG(IMG_LoadAnimation)(file); }
IMG_Animation* IMG_LoadAnimation_RW(SDL_RWops* src, int freesrc) { return IMG(IMG_LoadAnimation_RW)(src, freesrc); }
IMG_Animation* IMG_LoadAnimationTyped_RW(SDL_RWops* src, int freesrc, const char* type) {
  return IMG(IMG_LoadAnimationTyped_RW)(src, freesrc, type);
}
void IMG_FreeAnimation(IMG_Animation* anim) { return IMG(IMG_FreeAnimation)(anim); }
IMG_Animation* IMG_LoadGIFAnimation_RW(SDL_RWops* src) { return IMG(IMG_LoadGIFAnimation_RW)(src); }
}
