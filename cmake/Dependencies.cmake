# The libraries Kabview builds on, each found with a message that names the Debian package to
# install (scripts/deps installs them all).

find_package(Threads REQUIRED)

set(KABVIEW_QT_COMPONENTS Core Gui)
if(KABVIEW_GUI)
    list(APPEND KABVIEW_QT_COMPONENTS Widgets PrintSupport)
endif()
if(BUILD_TESTING)
    list(APPEND KABVIEW_QT_COMPONENTS Test Network)
endif()
find_package(Qt6 6.2 COMPONENTS ${KABVIEW_QT_COMPONENTS} QUIET)
foreach(component IN LISTS KABVIEW_QT_COMPONENTS)
    if(NOT Qt6${component}_FOUND)
        message(FATAL_ERROR "Qt 6 ${component} not found: install qt6-base-dev (Debian), "
                            "or point CMAKE_PREFIX_PATH at a Qt 6 installation.")
    endif()
endforeach()

find_package(CURL QUIET)
if(NOT CURL_FOUND)
    message(FATAL_ERROR "libcurl not found: install libcurl4-openssl-dev (Debian).")
endif()

# The job file's JSON, with objects that keep their keys' order (3.9 and later).
find_package(nlohmann_json 3.9 QUIET)
if(NOT nlohmann_json_FOUND)
    message(FATAL_ERROR "nlohmann JSON not found: install nlohmann-json3-dev (Debian).")
endif()
if(KABVIEW_BENCH)
    find_package(benchmark QUIET)
    if(NOT benchmark_FOUND)
        message(FATAL_ERROR "Google Benchmark not found: install libbenchmark-dev (Debian), "
                            "or configure with -DKABVIEW_BENCH=OFF.")
    endif()
endif()
