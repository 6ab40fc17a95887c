#pragma once
// Who the application is. Compiled in: the host reads no command line and no environment settings.

namespace veltrix {

struct Identity {
  const char* productName;
  const char* version;
  const char* identifier;  // also names the per-user folder that keeps local storage and IndexedDB
  const char* packageName;
  const char* description;
};

inline constexpr Identity kIdentity{
    "曜川 Veltrix", "2.0.0", "com.veltrix.desktop", "veltrix-desktop", "曜川 Veltrix 桌面版 — 3D 脑科学交互平台",
};

}  // namespace veltrix
