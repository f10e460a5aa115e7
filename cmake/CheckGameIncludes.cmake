# Fails the build when a game source includes an engine internal, the app, or an outside library's
# header: the game sees the platform API and its own folders only. Run with -DSRC=<src folder>
# -DDIRS=<the game's folders, comma-separated>.
set(forbidden "^(engine|app)/|^(SDL|GL/|AL/|EGL/|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|curl/|sqlite3|nlohmann/|spdlog/|png|imgui|benchmark/|gtest/|gmock/)")
set(problems "")
string(REPLACE "," ";" DIRS "${DIRS}")
foreach(dir IN LISTS DIRS)
  file(GLOB_RECURSE files ${SRC}/${dir}/*.h ${SRC}/${dir}/*.cpp)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      if(header MATCHES "${forbidden}")
        file(RELATIVE_PATH rel ${SRC} ${f})
        string(APPEND problems "  src/${rel}: #include of '${header}'\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Game code may include only platform/ and the game's own headers:\n"
                      "${problems}")
endif()
