#pragma once
// Reference counting of the engine's interfaces: every engine object is reached through interfaces
// whose first three operations are the interface query, add reference and release; the object
// frees itself when its last reference goes.
#include <atomic>
#include <cstdint>
#include <typeinfo>
#include <utility>

namespace vq::engine {

class IInterface {
public:
    // The object as the interface of that type, or nullptr when it has none (no reference is added).
    virtual void* QueryInterface(const std::type_info& iid) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IInterface() = default;
};

// An object implementing the interfaces Is...; created with no reference.
template <class... Is>
class TInterfacedObject : public Is... {
public:
    void* QueryInterface(const std::type_info& iid) override {
        void* found = nullptr;
        ((found = found ? found : (iid == typeid(Is) ? static_cast<void*>(static_cast<Is*>(this)) : nullptr)), ...);
        return found;
    }
    uint32_t AddRef() override { return refs_.fetch_add(1) + 1; }
    uint32_t Release() override {
        uint32_t left = refs_.fetch_sub(1) - 1;
        if (left == 0) delete this;
        return left;
    }

protected:
    TInterfacedObject() = default;
    virtual ~TInterfacedObject() = default;

private:
    std::atomic<uint32_t> refs_{0};
};

// A counted reference to an interface (nil when empty).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    ~Ref() {
        if (p_) p_->Release();
    }
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }

private:
    T* p_ = nullptr;
};

// The interface T of an object, or nil.
template <class T>
Ref<T> QueryAs(IInterface* object) {
    return object ? Ref<T>(static_cast<T*>(object->QueryInterface(typeid(T)))) : Ref<T>();
}

}  // namespace vq::engine
