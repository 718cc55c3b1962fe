# What `cmake --install` puts where, and the zip `cpack` makes of it on
# Windows. Included from the top level after every target is defined.
#
#   include/brindle.h                      every target
#   bin/brindle.dll                        Windows (lib/libbrindle.so on Linux)
#   lib/brindle.dll.a, lib/brindle.def     Windows: import library, export names
#   lib/pkgconfig/brindle.pc               Linux
#   share/java/brindle.jar                 every target: the Java host classes
#   bin/wendle.exe, bin/wendle.dll,        Windows: the recorder, its event
#   bin/wendlesrc.exe                      messages, the event-source registration
#   bin/brdview.exe                        Windows: the graph viewer
include(GNUInstallDirs)

install(FILES include/brindle.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS brindle
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

if(WIN32)
  # The export names the DLL was linked with: 32-bit hosts that make their
  # own import library need the decorated name of the Java entry.
  install(FILES ${BRD_DEF} DESTINATION ${CMAKE_INSTALL_LIBDIR} RENAME brindle.def)
  install(TARGETS wendle wendlesrc brdview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS wendle_events LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
  configure_file(cmake/brindle.pc.in ${PROJECT_BINARY_DIR}/brindle.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/brindle.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

# The Java classes a host compiles against and loads the library with.
find_package(Java 17 COMPONENTS Development)
if(Java_FOUND)
  include(UseJava)
  add_jar(brindle_jar
    SOURCES java/vrk/vane/dao/jni/GraphAPI.java java/vrk/vane/dao/jni/GraphNode.java
            java/vrk/vane/dao/jni/GraphPicture.java java/vrk/vane/dao/jni/PictureStyle.java
            java/vrk/vane/dao/jni/PictureException.java
    OUTPUT_NAME brindle)
  install_jar(brindle_jar DESTINATION ${CMAKE_INSTALL_DATADIR}/java)
endif()

set(CPACK_PACKAGE_NAME brindle)
set(CPACK_PACKAGE_VENDOR vrk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
else()
  set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
