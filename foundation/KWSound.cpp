/*
 * Plays clips by name, each through its own pool of audio sources, with the sources placed under
 * one parent object that outlives scene loads. Instance loads the settings and clips, and
 * Initialize must then fill clipDic, because a name not found there makes a call do nothing. Music
 * shares these pools: clipsForBGM holds, for each channel, a pointer to the clip entry last
 * started on it, so entries must not leave clipDic while a channel refers to them.
 */
#include "foundation/KWSound.h"

#include "engine/log/Log.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <utility>

namespace {

engine::Ref<engine::GameObject>& ParentSlot() {
    static engine::Ref<engine::GameObject> parent;
    return parent;
}

// "+KWSound", made (and kept across scene loads) when missing.
engine::GameObject* EnsureSoundParent() {
    engine::Ref<engine::GameObject>& parent = ParentSlot();
    // Also true when the parent has been destroyed in the meantime, in which case a new one is
    // made.
    if (!parent) {
        engine::GameObject* created = engine::GameObject::Create(KWSound::kParentName);
        engine::DontDestroyOnLoad(created);
        parent = created;
    }
    return parent.Get();
}

} // namespace

// ---- ClipInfo ----

KWSound::ClipInfo::ClipInfo(std::string name, std::shared_ptr<const engine::AudioClip> clip, int maxCnt,
                            bool warnOnSkip)
    : clip(std::move(clip)), maxCnt(maxCnt), name_(std::move(name)), warnOnSkip_(warnOnSkip) {}

// Adds one source on an object of its own, numbered by the pool's size: the first for a clip named
// "tap" is "tap_0". It starts at volume 0 so that IsPlaying does not count it before it is used.
engine::AudioSource* KWSound::ClipInfo::AddSource() {
    engine::GameObject* parent = EnsureSoundParent();
    engine::GameObject* object =
        engine::GameObject::Create(name_ + "_" + std::to_string(sources.size()), parent->transform());
    engine::AudioSource* source = object->AddComponent<engine::AudioSource>();
    source->SetVolume(0.0f);
    sources.emplace_back(source);
    return source;
}

bool KWSound::ClipInfo::Play(float volume, bool loop, float pitch) {
    engine::AudioSource* chosen = nullptr;
    for (const auto& ref : sources) {
        engine::AudioSource* source = ref.Get();
        if (source != nullptr && !source->isPlaying()) {
            chosen = source;
            break;
        }
    }
    if (chosen == nullptr) {
        // A limited clip gets no extra source here, since SetMaxChannel made its sources when it
        // set the limit; the sound is dropped instead. With a limit of 0 or below the pool grows
        // as needed.
        if (maxCnt > 0) {
            if (warnOnSkip_) {
                engine::Log::Warning("KWSoundHelper : ChannelCount(" + std::to_string(maxCnt) + ") for clip[" + name_ +
                                     "] exceeded. skipping..");
            }
            return false;
        }
        chosen = AddSource();
    }
    // A reused source still has the settings of its last use, including the volume 0 left by Stop,
    // so all of them are written before it starts.
    chosen->SetClip(clip);
    chosen->SetLoop(loop);
    chosen->SetVolume(volume);
    chosen->SetPitch(pitch);
    chosen->Play();
    return true;
}

void KWSound::ClipInfo::Stop() {
    for (const auto& ref : sources) {
        if (engine::AudioSource* source = ref.Get(); source != nullptr && source->isPlaying()) {
            source->SetVolume(0.0f);
            source->Stop();
        }
    }
}

bool KWSound::ClipInfo::IsPlaying() const {
    // A source counts by its volume, not by the engine's playing state, which is why Stop sets the
    // volume to 0 as well.
    return std::any_of(sources.begin(), sources.end(), [](const engine::Ref<engine::AudioSource>& ref) {
        const engine::AudioSource* source = ref.Get();
        return source != nullptr && source->volume() > 0.0f;
    });
}

void KWSound::ClipInfo::SetVolume(float volume) {
    for (const auto& ref : sources) {
        if (engine::AudioSource* source = ref.Get()) {
            source->SetVolume(volume);
        }
    }
}

void KWSound::ClipInfo::SetPitch(float pitch) {
    for (const auto& ref : sources) {
        if (engine::AudioSource* source = ref.Get()) {
            source->SetPitch(pitch);
        }
    }
}

void KWSound::ClipInfo::SetMaxChannel(int limit) {
    maxCnt = limit;
    // Sources are added but not removed: a limit of 3 on a pool of one adds two. A limit of 0 or
    // below adds none and lets Play extend the pool again.
    while (limit > 0 && sourceCount() < limit) {
        AddSource();
    }
}

engine::AudioSource* KWSound::ClipInfo::GetPlayer(int index) {
    if (index < 0) {
        return nullptr;
    }
    // Fills the pool up to the index asked for, so index 2 on an empty pool makes three sources.
    while (sourceCount() <= index) {
        AddSource();
    }
    return sources[static_cast<std::size_t>(index)].Get();
}

// ---- KWSound ----

std::unique_ptr<KWSound>& KWSound::Slot() {
    static std::unique_ptr<KWSound> instance;
    return instance;
}

KWSound& KWSound::Instance() {
    std::unique_ptr<KWSound>& slot = Slot();
    if (slot != nullptr) {
        return *slot;
    }
    slot = std::make_unique<KWSound>();
    const std::string asset = kAssetName;
    // The text is loaded only to test that the asset exists. Without it the empty instance stays
    // in the slot, so the warning comes once and Initialize does nothing.
    if (!engine::Resources::LoadText(asset + engine::Resources::kSettingsExtension)) {
        engine::Log::Warning("Settings asset not found: " + asset + "; no sound clips");
        return *slot;
    }
    *slot = engine::Resources::LoadSettings<KWSound>(asset);
    slot->hasClipList_ = true;
    // Null clips are stored too, so that loadedClips_[i] stays the clip of audioClips[i];
    // Initialize walks both lists by one index.
    for (const std::string& name : slot->audioClips) {
        slot->loadedClips_.push_back(engine::AudioClip::Load(kClipFolder + name)); // null (logged) when missing
    }
    return *slot;
}

// References obtained from Instance() dangle after this. Clearing the parent slot makes the next
// EnsureSoundParent create a new object instead of returning the one being destroyed.
void KWSound::ResetInstance() {
    Slot().reset();
    if (engine::GameObject* parent = ParentSlot().Get()) {
        engine::Destroy(parent);
    }
    ParentSlot() = nullptr;
}

engine::GameObject* KWSound::SoundParent() {
    return ParentSlot().Get();
}

void KWSound::Initialize() {
    if (!hasClipList_) {
        return;
    }
    EnsureSoundParent();
    for (std::size_t i = 0; i < audioClips.size() && i < loadedClips_.size(); ++i) {
        if (loadedClips_[i] == nullptr) {
            continue;
        }
        const std::string& name = audioClips[i];
        // On a second Initialize the loaded clips are already here, so the existing pools and
        // their sources are kept, with a warning for each.
        if (clipDic.find(name) != clipDic.end()) {
            engine::Log::Warning("KWSound : clip [" + name + "] is listed twice; the first one is kept");
            continue;
        }
        clipDic.emplace(name, ClipInfo(name, loadedClips_[i], 0, warnOnSkip));
    }
}

KWSound::ClipInfo* KWSound::FindClipInfoByName(std::string_view clipName) {
    auto it = clipDic.find(clipName);
    return it != clipDic.end() ? &it->second : nullptr;
}

void KWSound::Play(std::string_view clipName, float volume, bool loop, float pitch) {
    if (ClipInfo* info = FindClipInfoByName(clipName)) {
        info->Play(volume, loop, pitch);
    }
}

void KWSound::Stop(std::string_view clipName) {
    if (ClipInfo* info = FindClipInfoByName(clipName)) {
        info->Stop();
    }
}

void KWSound::StopAll() {
    for (auto& [name, info] : clipDic) {
        info.Stop();
    }
}

bool KWSound::IsPlaying(std::string_view clipName) {
    ClipInfo* info = FindClipInfoByName(clipName);
    return info != nullptr && info->IsPlaying();
}

void KWSound::PlayBGM(std::string_view clipName, float volume, int channel, bool loop, bool /*useFade*/) {
    if (channel < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(channel);
    if (clipsForBGM.size() <= index) {
        // Channel 2 on an empty list grows it to three entries and leaves 0 and 1 null, so readers
        // of this list have to allow for null.
        clipsForBGM.resize(index + 1, nullptr);
    }
    ClipInfo* current = clipsForBGM[index];
    ClipInfo* next = FindClipInfoByName(clipName);
    // An unknown name leaves the channel's current music playing.
    if (next == nullptr) {
        return;
    }
    clipsForBGM[index] = next;
    // Stopping comes before starting so that a request for the clip already on this channel finds
    // its source idle and restarts it, rather than opening a second one beside it.
    if (current != nullptr) {
        current->Stop();
    }
    next->Play(volume, loop, 1.0f);
}

void KWSound::StopBGM(int channel, bool /*useFade*/, float /*fadeTime*/) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= clipsForBGM.size()) {
        return;
    }
    // The channel keeps its clip after the stop, so OnMusicChannel still treats that clip as
    // music.
    ClipInfo* info = clipsForBGM[static_cast<std::size_t>(channel)];
    if (info != nullptr && info->IsPlaying()) {
        info->Stop();
    }
}

void KWSound::StopBGMAll(bool useFade) {
    for (std::size_t channel = 0; channel < clipsForBGM.size(); ++channel) {
        StopBGM(static_cast<int>(channel), useFade, 0.0f);
    }
}

bool KWSound::IsPlayingBGM(int channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= clipsForBGM.size()) {
        return false;
    }
    const ClipInfo* info = clipsForBGM[static_cast<std::size_t>(channel)];
    return info != nullptr && info->IsPlaying();
}

bool KWSound::OnMusicChannel(const ClipInfo* info) const {
    return std::find(clipsForBGM.begin(), clipsForBGM.end(), info) != clipsForBGM.end();
}

void KWSound::SetVolumeSFX(float volume) {
    for (auto& [name, info] : clipDic) {
        // OnMusicChannel compares addresses, so the loop has to bind the map's entries by
        // reference; a copy would match no channel.
        if (!OnMusicChannel(&info)) {
            info.SetVolume(volume);
        }
    }
}

void KWSound::SetVolumeBGM(float volume) {
    for (ClipInfo* info : clipsForBGM) {
        if (info != nullptr) {
            // Only the first source is set, the one Play picks when the whole pool is idle.
            if (engine::AudioSource* first = info->GetPlayer(0)) {
                first->SetVolume(volume);
            }
        }
    }
}

void KWSound::SetMaxChannelForClip(std::string_view clipName, int limit) {
    if (ClipInfo* info = FindClipInfoByName(clipName)) {
        info->SetMaxChannel(limit);
    }
}

void KWSound::SetPitch(std::string_view clipName, float pitch, bool /*useFade*/) {
    if (ClipInfo* info = FindClipInfoByName(clipName)) {
        info->SetPitch(pitch);
    }
}

// Channel 0 stands for the music as a whole when reading, while SetVolumeOfBGM writes to every
// channel that has a clip.
float KWSound::VolumeOfBGM() {
    if (clipsForBGM.empty() || clipsForBGM[0] == nullptr) {
        return 0.0f;
    }
    engine::AudioSource* first = clipsForBGM[0]->GetPlayer(0);
    return first != nullptr ? first->volume() : 0.0f;
}

void KWSound::SetVolumeOfBGM(float volume) {
    SetVolumeBGM(volume);
}
