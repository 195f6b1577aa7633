#include "platform/audio/MixerLibrary.h"

#include <SDL_mixer.h>

namespace rr {

SharedLibrary& MixerLibrary::Get() {
  static SharedLibrary library("libSDL2_mixer-2.0.so.0");
  return library;
}

}  // namespace rr

// Every function of SDL_mixer 2.6, in the header's order, forwarded to the library's own.
#define MIX(fn) RR_FORWARD(::rr::MixerLibrary::Get(), fn)

extern "C" {
const SDL_version* Mix_Linked_Version() { return MIX(Mix_Linked_Version)(); }
int Mix_Init(int flags) { return MIX(Mix_Init)(flags); }
void Mix_Quit() { return MIX(Mix_Quit)(); }
int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  return MIX(Mix_OpenAudio)(frequency, format, channels, chunksize);
}
int Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunksize,
                        const char* device, int allowed_changes) {
  return MIX(Mix_OpenAudioDevice)(frequency, format, channels, chunksize, device, allowed_changes);
}
int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
  return MIX(Mix_QuerySpec)(frequency, format, channels);
}
int Mix_AllocateChannels(int numchans) { return MIX(Mix_AllocateChannels)(numchans); }
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) { return MIX(Mix_LoadWAV_RW)(src, freesrc); }
Mix_Chunk* Mix_LoadWAV(const char* file) { return MIX(Mix_LoadWAV)(file); }
Mix_Music* Mix_LoadMUS(const char* file) { return MIX(Mix_LoadMUS)(file); }
Mix_Music* Mix_LoadMUS_RW(SDL_RWops* src, int freesrc) { return MIX(Mix_LoadMUS_RW)(src, freesrc); }
Mix_Music* Mix_LoadMUSType_RW(SDL_RWops* src, Mix_MusicType type, int freesrc) {
  return MIX(Mix_LoadMUSType_RW)(src, type, freesrc);
}
Mix_Chunk* Mix_QuickLoad_WAV(Uint8* mem) { return MIX(Mix_QuickLoad_WAV)(mem); }
Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) { return MIX(Mix_QuickLoad_RAW)(mem, len); }
void Mix_FreeChunk(Mix_Chunk* chunk) { return MIX(Mix_FreeChunk)(chunk); }
void Mix_FreeMusic(Mix_Music* music) { return MIX(Mix_FreeMusic)(music); }
int Mix_GetNumChunkDecoders() { return MIX(Mix_GetNumChunkDecoders)(); }
const char* Mix_GetChunkDecoder(int index) { return MIX(Mix_GetChunkDecoder)(index); }
SDL_bool Mix_HasChunkDecoder(const char* name) { return MIX(Mix_HasChunkDecoder)(name); }
int Mix_GetNumMusicDecoders() { return MIX(Mix_GetNumMusicDecoders)(); }
const char* Mix_GetMusicDecoder(int index) { return MIX(Mix_GetMusicDecoder)(index); }
SDL_bool Mix_HasMusicDecoder(const char* name) { return MIX(Mix_HasMusicDecoder)(name); }
Mix_MusicType Mix_GetMusicType(const Mix_Music* music) { return MIX(Mix_GetMusicType)(music); }
const char* Mix_GetMusicTitle(const Mix_Music* music) { return MIX(Mix_GetMusicTitle)(music); }
const char* Mix_GetMusicTitleTag(const Mix_Music* music) { return MIX(Mix_GetMusicTitleTag)(music); }
const char* Mix_GetMusicArtistTag(const Mix_Music* music) { return MIX(Mix_GetMusicArtistTag)(music); }
const char* Mix_GetMusicAlbumTag(const Mix_Music* music) { return MIX(Mix_GetMusicAlbumTag)(music); }
const char* Mix_GetMusicCopyrightTag(const Mix_Music* music) { return MIX(Mix_GetMusicCopyrightTag)(music); }
void Mix_SetPostMix(void (*mix_func)(void* udata, Uint8* stream, int len), void* arg) {
  return MIX(Mix_SetPostMix)(mix_func, arg);
}
void Mix_HookMusic(void (*mix_func)(void* udata, Uint8* stream, int len), void* arg) {
  return MIX(Mix_HookMusic)(mix_func, arg);
}
void Mix_HookMusicFinished(void (*music_finished)()) { return MIX(Mix_HookMusicFinished)(music_finished); }
void* Mix_GetMusicHookData() { return MIX(Mix_GetMusicHookData)(); }
void Mix_ChannelFinished(void (*channel_finished)(int channel)) { return MIX(Mix_ChannelFinished)(channel_finished); }
int Mix_RegisterEffect(int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg) {
  return MIX(Mix_RegisterEffect)(chan, f, d, arg);
}
int Mix_UnregisterEffect(int channel, Mix_EffectFunc_t f) { return MIX(Mix_UnregisterEffect)(channel, f); }
int Mix_UnregisterAllEffects(int channel) { return MIX(Mix_UnregisterAllEffects)(channel); }
int Mix_SetPanning(int channel, Uint8 left, Uint8 right) { return MIX(Mix_SetPanning)(channel, left, right); }
int Mix_SetPosition(int channel, Sint16 angle, Uint8 distance) {
  return MIX(Mix_SetPosition)(channel, angle, distance);
}
int Mix_SetDistance(int channel, Uint8 distance) { return MIX(Mix_SetDistance)(channel, distance); }
int Mix_SetReverseStereo(int channel, int flip) { return MIX(Mix_SetReverseStereo)(channel, flip); }
int Mix_ReserveChannels(int num) { return MIX(Mix_ReserveChannels)(num); }
int Mix_GroupChannel(int which, int tag) { return MIX(Mix_GroupChannel)(which, tag); }
int Mix_GroupChannels(int from, int to, int tag) { return MIX(Mix_GroupChannels)(from, to, tag); }
int Mix_GroupAvailable(int tag) { return MIX(Mix_GroupAvailable)(tag); }
int Mix_GroupCount(int tag) { return MIX(Mix_GroupCount)(tag); }
int Mix_GroupOldest(int tag) { return MIX(Mix_GroupOldest)(tag); }
int Mix_GroupNewer(int tag) { return MIX(Mix_GroupNewer)(tag); }
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) { return MIX(Mix_PlayChannel)(channel, chunk, loops); }
int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
  return MIX(Mix_PlayChannelTimed)(channel, chunk, loops, ticks);
}
int Mix_PlayMusic(Mix_Music* music, int loops) { return MIX(Mix_PlayMusic)(music, loops); }
int Mix_FadeInMusic(Mix_Music* music, int loops, int ms) { return MIX(Mix_FadeInMusic)(music, loops, ms); }
int Mix_FadeInMusicPos(Mix_Music* music, int loops, int ms, double position) {
  return MIX(Mix_FadeInMusicPos)(music, loops, ms, position);
}
int Mix_FadeInChannel(int channel, Mix_Chunk* chunk, int loops, int ms) {
  return MIX(Mix_FadeInChannel)(channel, chunk, loops, ms);
}
int Mix_FadeInChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ms, int ticks) {
  return MIX(Mix_FadeInChannelTimed)(channel, chunk, loops, ms, ticks);
}
int Mix_Volume(int channel, int volume) { return MIX(Mix_Volume)(channel, volume); }
int Mix_VolumeChunk(Mix_Chunk* chunk, int volume) { return MIX(Mix_VolumeChunk)(chunk, volume); }
int Mix_VolumeMusic(int volume) { return MIX(Mix_VolumeMusic)(volume); }
int Mix_GetMusicVolume(Mix_Music* music) { return MIX(Mix_GetMusicVolume)(music); }
int Mix_MasterVolume(int volume) { return MIX(Mix_MasterVolume)(volume); }
int Mix_HaltChannel(int channel) { return MIX(Mix_HaltChannel)(channel); }
int Mix_HaltGroup(int tag) { return MIX(Mix_HaltGroup)(tag); }
int Mix_HaltMusic() { return MIX(Mix_HaltMusic)(); }
int Mix_ExpireChannel(int channel, int ticks) { return MIX(Mix_ExpireChannel)(channel, ticks); }
int Mix_FadeOutChannel(int which, int ms) { return MIX(Mix_FadeOutChannel)(which, ms); }
int Mix_FadeOutGroup(int tag, int ms) { return MIX(Mix_FadeOutGroup)(tag, ms); }
int Mix_FadeOutMusic(int ms) { return MIX(Mix_FadeOutMusic)(ms); }
Mix_Fading Mix_FadingMusic() { return MIX(Mix_FadingMusic)(); }
Mix_Fading Mix_FadingChannel(int which) { return MIX(Mix_FadingChannel)(which); }
void Mix_Pause(int channel) { return MIX(Mix_Pause)(channel); }
void Mix_Resume(int channel) { return MIX(Mix_Resume)(channel); }
int Mix_Paused(int channel) { return MIX(Mix_Paused)(channel); }
void Mix_PauseMusic() { return MIX(Mix_PauseMusic)(); }
void Mix_ResumeMusic() { return MIX(Mix_ResumeMusic)(); }
void Mix_RewindMusic() { return MIX(Mix_RewindMusic)(); }
int Mix_PausedMusic() { return MIX(Mix_PausedMusic)(); }
int Mix_ModMusicJumpToOrder(int order) { return MIX(Mix_ModMusicJumpToOrder)(order); }
int Mix_SetMusicPosition(double position) { return MIX(Mix_SetMusicPosition)(position); }
double Mix_GetMusicPosition(Mix_Music* music) { return MIX(Mix_GetMusicPosition)(music); }
double Mix_MusicDuration(Mix_Music* music) { return MIX(Mix_MusicDuration)(music); }
double Mix_GetMusicLoopStartTime(Mix_Music* music) { return MIX(Mix_GetMusicLoopStartTime)(music); }
double Mix_GetMusicLoopEndTime(Mix_Music* music) { return MIX(Mix_GetMusicLoopEndTime)(music); }
double Mix_GetMusicLoopLengthTime(Mix_Music* music) { return MIX(Mix_GetMusicLoopLengthTime)(music); }
int Mix_Playing(int channel) { return MIX(Mix_Playing)(channel); }
int Mix_PlayingMusic() { return MIX(Mix_PlayingMusic)(); }
int Mix_SetMusicCMD(const char* command) { return MIX(Mix_SetMusicCMD)(command); }
int Mix_SetSynchroValue(int value) { return MIX(Mix_SetSynchroValue)(value); }
int Mix_GetSynchroValue() { return MIX(Mix_GetSynchroValue)(); }
int Mix_SetSoundFonts(const char* paths) { return MIX(Mix_SetSoundFonts)(paths); }
const char* Mix_GetSoundFonts() { return MIX(Mix_GetSoundFonts)(); }
int Mix_EachSoundFont(int (*function)(const char*, void*), void* data) {
  return MIX(Mix_EachSoundFont)(function, data);
}
int Mix_SetTimidityCfg(const char* path) { return MIX(Mix_SetTimidityCfg)(path); }
const char* Mix_GetTimidityCfg() { return MIX(Mix_GetTimidityCfg)(); }
Mix_Chunk* Mix_GetChunk(int channel) { return MIX(Mix_GetChunk)(channel); }
void Mix_CloseAudio() { return MIX(Mix_CloseAudio)(); }
}
