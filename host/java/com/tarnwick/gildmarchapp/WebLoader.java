package com.tarnwick.gildmarchapp;

import java.awt.Image;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;
import java.net.URISyntaxException;
import java.net.URL;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.security.GeneralSecurityException;
import java.security.KeyStore;
import java.security.cert.Certificate;
import java.security.cert.CertificateFactory;
import java.util.HashMap;
import java.util.Map;
import javax.imageio.ImageIO;
import javax.net.ssl.HttpsURLConnection;
import javax.net.ssl.SSLContext;
import javax.net.ssl.SSLSocketFactory;
import javax.net.ssl.TrustManagerFactory;

/**
 * Where the web view may take a page from, and reading it. Two kinds of page
 * are shown: a file inside the writable folder (the news page the game
 * writes there), and an https address of the configured game server, fetched
 * with the CA file every transfer of the app verifies against. A page's
 * pictures come from the same place: the page's own folder, or the same
 * server. Anything else is refused with its reason.
 */
public final class WebLoader {
    /** Larger pages and pictures are not read. */
    static final int MAX_BYTES = 4 << 20;
    private static final int CONNECT_MILLIS = 10_000;
    private static final int READ_MILLIS = 30_000;

    /** A page ready to be laid out, or the reason it cannot be. */
    public static final class Source {
        public final String html;
        public final URL base;
        public final Map<URL, Image> pictures;
        public final String refusal;

        private Source(String html, URL base, Map<URL, Image> pictures, String refusal) {
            this.html = html;
            this.base = base;
            this.pictures = pictures;
            this.refusal = refusal;
        }

        /** A page of the host's own, with no base and no pictures. */
        public static Source of(String html) {
            return new Source(html, null, new HashMap<>(), null);
        }

        static Source refused(String reason) {
            return new Source(null, null, null, reason);
        }

        public boolean isRefused() {
            return refusal != null;
        }
    }

    private WebLoader() {}

    /** The file of a local address (a path or file://), or null for an address with another scheme. */
    public static File localFile(String address) {
        if (address.startsWith("file://")) {
            return new File(address.substring("file://".length()));
        }
        return address.matches("^[A-Za-z][A-Za-z0-9+.-]*:.*") ? null : new File(address);
    }

    /** Whether the address is https on the configured game server's host and port. */
    public static boolean isServerAddress(String address) {
        try {
            URL page = new URL(address);
            URL server = new URL(HostSettings.get("server.address"));
            return page.getProtocol().equals("https") && server.getProtocol().equals("https")
                    && page.getHost().equalsIgnoreCase(server.getHost()) && port(page) == port(server);
        } catch (MalformedURLException e) {
            return false;
        }
    }

    /** Reads a local page: only a file inside the writable folder, and pictures from its own folder. */
    public static Source readLocal(File file) {
        File page;
        File folder;
        try {
            page = file.getCanonicalFile();
            folder = new File(HostSettings.writableFolder()).getCanonicalFile();
        } catch (IOException e) {
            return Source.refused("the path cannot be resolved");
        }
        if (!isInside(page, folder)) {
            return Source.refused("outside the writable folder");
        }
        if (!page.isFile()) {
            return Source.refused("no such file");
        }
        byte[] bytes;
        try {
            bytes = readAtMost(new FileInputStream(page));
        } catch (IOException e) {
            return Source.refused("the file cannot be read");
        }
        if (bytes == null) {
            return Source.refused("larger than " + MAX_BYTES + " bytes");
        }
        URL base = fileUrl(page);
        String html = new String(bytes, StandardCharsets.UTF_8);
        Map<URL, Image> pictures = new HashMap<>();
        for (URL address : WebPage.pictureAddresses(html, base)) {
            File picture = fileOf(address);
            if (picture == null || !sameFolder(picture, page.getParentFile())) {
                HostLog.line("web view: picture " + address + " is not in the page's folder; not shown");
                continue;
            }
            Image image = readPicture(picture);
            if (image != null) {
                pictures.put(address, image);
            }
        }
        return new Source(html, base, pictures, null);
    }

    /** Fetches a page of the game server, and its pictures from the same server. Blocks: call it off the main thread. */
    public static Source fetchServerPage(String address) {
        SSLSocketFactory sockets;
        try {
            sockets = socketsTrusting(new File(HostSettings.caFile()));
        } catch (IOException | GeneralSecurityException e) {
            return Source.refused("the CA file cannot be used: " + e.getMessage());
        }
        URL base;
        try {
            base = new URL(address);
        } catch (MalformedURLException e) {
            return Source.refused("not an address");
        }
        Fetched page = fetch(base, sockets);
        if (page.failure != null) {
            return Source.refused(page.failure);
        }
        String html = new String(page.bytes, page.charset);
        Map<URL, Image> pictures = new HashMap<>();
        for (URL picture : WebPage.pictureAddresses(html, base)) {
            if (!isServerAddress(picture.toString())) {
                HostLog.line("web view: picture " + picture + " is not on the game server; not shown");
                continue;
            }
            Fetched bytes = fetch(picture, sockets);
            Image image = bytes.failure == null ? decode(bytes.bytes) : null;
            if (image != null) {
                pictures.put(picture, image);
            }
        }
        return new Source(html, base, pictures, null);
    }

    private static final class Fetched {
        byte[] bytes;
        Charset charset = StandardCharsets.UTF_8;
        String failure;
    }

    private static Fetched fetch(URL address, SSLSocketFactory sockets) {
        Fetched result = new Fetched();
        HttpsURLConnection connection = null;
        try {
            connection = (HttpsURLConnection) address.openConnection();
            connection.setSSLSocketFactory(sockets);
            connection.setInstanceFollowRedirects(false);
            connection.setConnectTimeout(CONNECT_MILLIS);
            connection.setReadTimeout(READ_MILLIS);
            int status = connection.getResponseCode();
            if (status != 200) {
                result.failure = "the server answered " + status;
                return result;
            }
            result.bytes = readAtMost(connection.getInputStream());
            if (result.bytes == null) {
                result.failure = "larger than " + MAX_BYTES + " bytes";
            }
            result.charset = charsetOf(connection.getContentType());
        } catch (IOException | ClassCastException e) {
            result.failure = "the page cannot be fetched: " + e.getMessage();
        } finally {
            if (connection != null) {
                connection.disconnect();
            }
        }
        return result;
    }

    private static Charset charsetOf(String contentType) {
        if (contentType != null) {
            for (String part : contentType.split(";")) {
                String trimmed = part.trim();
                if (trimmed.toLowerCase().startsWith("charset=")) {
                    try {
                        return Charset.forName(trimmed.substring("charset=".length()).replace("\"", ""));
                    } catch (IllegalArgumentException e) {
                        break;
                    }
                }
            }
        }
        return StandardCharsets.UTF_8;
    }

    private static SSLSocketFactory socketsTrusting(File caFile) throws IOException, GeneralSecurityException {
        KeyStore trusted = KeyStore.getInstance(KeyStore.getDefaultType());
        trusted.load(null, null);
        int count = 0;
        try (InputStream in = new FileInputStream(caFile)) {
            for (Certificate certificate : CertificateFactory.getInstance("X.509").generateCertificates(in)) {
                trusted.setCertificateEntry("ca" + count++, certificate);
            }
        }
        if (count == 0) {
            throw new GeneralSecurityException("no certificate in " + caFile);
        }
        TrustManagerFactory trust = TrustManagerFactory.getInstance(TrustManagerFactory.getDefaultAlgorithm());
        trust.init(trusted);
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(null, trust.getTrustManagers(), null);
        return context.getSocketFactory();
    }

    /** The stream's bytes, or null when there are more than MAX_BYTES. */
    private static byte[] readAtMost(InputStream stream) throws IOException {
        try (InputStream in = stream) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            byte[] buffer = new byte[8192];
            int read;
            while ((read = in.read(buffer)) > 0) {
                if (out.size() + read > MAX_BYTES) {
                    return null;
                }
                out.write(buffer, 0, read);
            }
            return out.toByteArray();
        }
    }

    private static Image readPicture(File file) {
        try {
            if (file.length() > MAX_BYTES) {
                return null;
            }
            return decode(Files.readAllBytes(file.toPath()));
        } catch (IOException e) {
            return null;
        }
    }

    private static Image decode(byte[] bytes) {
        try {
            return ImageIO.read(new ByteArrayInputStream(bytes));
        } catch (IOException e) {
            return null;
        }
    }

    private static boolean isInside(File file, File folder) {
        for (File up = file.getParentFile(); up != null; up = up.getParentFile()) {
            if (up.equals(folder)) {
                return true;
            }
        }
        return false;
    }

    private static boolean sameFolder(File picture, File folder) {
        try {
            File canonical = picture.getCanonicalFile();
            return canonical.getParentFile() != null && canonical.getParentFile().equals(folder.getCanonicalFile());
        } catch (IOException e) {
            return false;
        }
    }

    private static File fileOf(URL address) {
        try {
            return "file".equals(address.getProtocol()) ? new File(address.toURI()) : null;
        } catch (URISyntaxException | IllegalArgumentException e) {
            return null;
        }
    }

    private static URL fileUrl(File file) {
        try {
            return file.toURI().toURL();
        } catch (MalformedURLException e) {
            return null;
        }
    }

    private static int port(URL url) {
        return url.getPort() >= 0 ? url.getPort() : url.getDefaultPort();
    }
}
