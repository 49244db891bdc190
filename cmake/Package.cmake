# What find_package(VelmoraKit) reads.
include(CMakePackageConfigHelpers)

write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelmoraKitConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES cmake/VelmoraKitConfig.cmake ${PROJECT_BINARY_DIR}/VelmoraKitConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/VelmoraKit)
