#pragma once

// Development builds (no NDEBUG: Debug) have the developer keys and aids; release builds leave them out.
#ifdef NDEBUG
inline constexpr bool kDeveloperBuild = false;
#else
inline constexpr bool kDeveloperBuild = true;
#endif
