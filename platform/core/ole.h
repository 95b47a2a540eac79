#pragma once
// The pieces of OLE drag and drop that a drag source and its receiver share: result codes with the
// platform's values, the interfaces in their slot order, FORMATETC and STGMEDIUM, a movable memory
// block standing in for global memory, and the reference-counted base of the run-time library.
// Knows no Qt, so the drag source's classes build and test without a window.

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace platform::ole {

using HRESULT = std::int32_t;

constexpr HRESULT hresult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = hresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = hresult(0x80004002);
inline constexpr HRESULT E_POINTER = hresult(0x80004003);
inline constexpr HRESULT E_OUTOFMEMORY = hresult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = hresult(0x80070057);
inline constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = hresult(0x80040003);
inline constexpr HRESULT DV_E_FORMATETC = hresult(0x80040064);
inline constexpr HRESULT DRAGDROP_S_DROP = hresult(0x00040100);
inline constexpr HRESULT DRAGDROP_S_CANCEL = hresult(0x00040101);
inline constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = hresult(0x00040102);

inline constexpr std::uint32_t DROPEFFECT_NONE = 0;
inline constexpr std::uint32_t DROPEFFECT_COPY = 1;
inline constexpr std::uint32_t DROPEFFECT_MOVE = 2;
inline constexpr std::uint32_t DROPEFFECT_LINK = 4;

inline constexpr std::uint32_t MK_LBUTTON = 0x0001;

inline constexpr std::uint16_t CF_HDROP = 15;
inline constexpr std::uint32_t DVASPECT_CONTENT = 1;
inline constexpr std::uint32_t TYMED_NULL = 0;
inline constexpr std::uint32_t TYMED_HGLOBAL = 1;
inline constexpr std::uint32_t DATADIR_GET = 1;
inline constexpr std::uint32_t DATADIR_SET = 2;

inline constexpr std::uint32_t GMEM_MOVEABLE = 0x0002;
inline constexpr std::uint32_t GMEM_ZEROINIT = 0x0040;
inline constexpr std::uint32_t GMEM_SHARE = 0x2000;

struct GUID {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
    friend bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IEnumFORMATETC = {0x00000103, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDropSource = {0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Global memory: a block of bytes that lives until GlobalFree. Allocation fails as a null handle.
struct GlobalBlock {
    std::uint32_t flags = 0;
    std::vector<std::uint8_t> bytes;
};
using HGLOBAL = GlobalBlock*;

inline HGLOBAL GlobalAlloc(std::uint32_t flags, std::size_t size) noexcept {
    try {
        return new GlobalBlock{flags, std::vector<std::uint8_t>(size, 0)};
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
inline std::uint8_t* GlobalLock(HGLOBAL block) { return block ? block->bytes.data() : nullptr; }
inline void GlobalUnlock(HGLOBAL) {}
inline std::size_t GlobalSize(HGLOBAL block) { return block ? block->bytes.size() : 0; }
inline void GlobalFree(HGLOBAL block) { delete block; }

struct DVTARGETDEVICE;

struct FORMATETC {
    std::uint16_t cfFormat = 0;
    DVTARGETDEVICE* ptd = nullptr;
    std::uint32_t dwAspect = 0;
    std::int32_t lindex = 0;
    std::uint32_t tymed = 0;
};

class IUnknown {
public:
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

struct STGMEDIUM {
    std::uint32_t tymed = TYMED_NULL;
    HGLOBAL hGlobal = nullptr;
    IUnknown* pUnkForRelease = nullptr;
};

// What a receiver does with a medium it got: frees the memory unless a release object owns it.
inline void ReleaseStgMedium(STGMEDIUM& medium) {
    if (medium.pUnkForRelease) {
        medium.pUnkForRelease->Release();
    } else if (medium.tymed == TYMED_HGLOBAL) {
        GlobalFree(medium.hGlobal);
    }
    medium = STGMEDIUM{};
}

class IEnumFORMATETC : public IUnknown {
public:
    static constexpr const IID& interfaceId = IID_IEnumFORMATETC;
    virtual HRESULT Next(std::uint32_t wanted, FORMATETC* records, std::uint32_t* fetched) = 0;
    virtual HRESULT Skip(std::uint32_t count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumFORMATETC** place) = 0;
};

class IDropSource : public IUnknown {
public:
    static constexpr const IID& interfaceId = IID_IDropSource;
    virtual HRESULT QueryContinueDrag(bool escapePressed, std::uint32_t keyState) = 0;
    virtual HRESULT GiveFeedback(std::uint32_t effect) = 0;
};

class IAdviseSink;
class IEnumSTATDATA;

class IDataObject : public IUnknown {
public:
    static constexpr const IID& interfaceId = IID_IDataObject;
    virtual HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT GetDataHere(const FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT QueryGetData(const FORMATETC* format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(const FORMATETC* formatIn, FORMATETC* formatOut) = 0;
    virtual HRESULT SetData(const FORMATETC* format, STGMEDIUM* medium, bool release) = 0;
    virtual HRESULT EnumFormatEtc(std::uint32_t direction, IEnumFORMATETC** place) = 0;
    virtual HRESULT DAdvise(const FORMATETC* format, std::uint32_t advf, IAdviseSink* sink,
                            std::uint32_t* connection) = 0;
    virtual HRESULT DUnadvise(std::uint32_t connection) = 0;
    virtual HRESULT EnumDAdvise(IEnumSTATDATA** place) = 0;
};

// The run-time library's reference-counted base: starts at 0, answers IUnknown and its one
// interface, counts with interlocked operations and destroys the object at the last Release.
template <class Interface>
class TInterfacedObject : public Interface {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == Interface::interfaceId) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return refCount_.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::uint32_t Release() override {
        const std::uint32_t left = refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }
    std::uint32_t RefCount() const { return refCount_.load(); }

private:
    std::atomic<std::uint32_t> refCount_{0};
};

// Holds one reference; what a caller's local interface variable does in the run-time library.
template <class T>
class InterfacePtr {
public:
    InterfacePtr() = default;
    // Takes over a reference the caller already holds (a result place filled by the callee).
    static InterfacePtr adopt(T* object) {
        InterfacePtr held;
        held.object_ = object;
        return held;
    }
    InterfacePtr(const InterfacePtr&) = delete;
    InterfacePtr& operator=(const InterfacePtr&) = delete;
    InterfacePtr(InterfacePtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr&& other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~InterfacePtr() {
        if (object_) object_->Release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

}  // namespace platform::ole
